#include "state/StateText.h"

#include <gtest/gtest.h>

#include <string>

using tarvelin::isFlatStateText;

namespace
{
std::string nested (int depth)
{
    std::string text = "<APVTSTutorial>";
    for (int i = 1; i < depth; ++i)
        text += "<a>";
    for (int i = 1; i < depth; ++i)
        text += "</a>";
    return text + "</APVTSTutorial>";
}
} // namespace

TEST (StateText, AcceptsTheFlatStateWeWrite)
{
    const char* accepted[] = {
        R"(<?xml version="1.0" encoding="UTF-8"?><APVTSTutorial seed="12"><PARAM id="Metre" value="16.0"/><PARAM id="midiControl7" value="1.0"/></APVTSTutorial>)",
        "<APVTSTutorial/>",
        "\xEF\xBB\xBF <APVTSTutorial>\n  <PARAM id=\"Metre\" value=\"8\"></PARAM>\n</APVTSTutorial>\n",
        "<!-- saved --><APVTSTutorial><!-- <a><b><c> --><PARAM id='x' value='1'/>text &amp; more</APVTSTutorial><!-- end -->",
        R"(<APVTSTutorial note="a > b, c/>d, 'q'"><PARAM id="x" value="/>"/></APVTSTutorial>)",
    };
    for (const char* text : accepted)
        EXPECT_TRUE (isFlatStateText (text)) << text;

    // The zero byte ends the text the reader sees, whatever follows it.
    const char withZero[] = "<APVTSTutorial/>\0<a><b><c/></b></a>";
    EXPECT_TRUE (isFlatStateText ({ withZero, sizeof (withZero) - 1 }));
}

TEST (StateText, RefusesNestingDeeperThanTheStateAndAnythingOdd)
{
    const char* refused[] = {
        "<APVTSTutorial><PARAM><x/></PARAM></APVTSTutorial>",       // an element three levels down
        "<APVTSTutorial><PARAM><x></x></PARAM></APVTSTutorial>",
        "<!DOCTYPE s [<!ENTITY e \"eeee\">]><APVTSTutorial>&e;</APVTSTutorial>",
        "<APVTSTutorial><![CDATA[<a>]]></APVTSTutorial>",
        "<APVTSTutorial><?pi x?></APVTSTutorial>",
        "<APVTSTutorial/><?xml version=\"1.0\"?>",                  // a declaration not at the start
        "<APVTSTutorial/><Second/>",                                // two roots
        "text<APVTSTutorial/>",
        "<APVTSTutorial/>text",
        "<APVTSTutorial><PARAM id=\"x/>",                           // unterminated value
        "<APVTSTutorial><PARAM id=\"x\" <a>/></APVTSTutorial>",
        "<APVTSTutorial><PARAM/>",                                  // never closed
        "<APVTSTutorial></PARAM></APVTSTutorial>",                  // closes more than it opened
        "<APVTSTutorial><!-- never ends </APVTSTutorial>",
        "<?xml version=\"1.0\"",
        "",
        "   ",
    };
    for (const char* text : refused)
        EXPECT_FALSE (isFlatStateText (text)) << text;

    EXPECT_TRUE (isFlatStateText (nested (2)));
    EXPECT_FALSE (isFlatStateText (nested (3)));
    EXPECT_FALSE (isFlatStateText (nested (28000)));
    EXPECT_FALSE (isFlatStateText (nested (1000000)));
    EXPECT_TRUE (isFlatStateText (nested (3), 3));
}

// The state's elements carry two attributes at most; more would only slow the framework's reader,
// which takes time with the square of an element's attribute count.
TEST (StateText, RefusesMoreAttributesPerElementThanTheStateCarries)
{
    const auto withAttributes = [] (int count, bool onRoot)
    {
        std::string attributes;
        for (int i = 0; i < count; ++i)
            attributes += " a" + std::to_string (i) + "=\"" + std::to_string (i) + "\"";
        return onRoot ? "<APVTSTutorial" + attributes + "><PARAM id=\"Metre\" value=\"8\"/></APVTSTutorial>"
                      : "<APVTSTutorial seed=\"3\"><PARAM" + attributes + "/></APVTSTutorial>";
    };
    struct Case { int count; bool onRoot, accepted; };
    for (const auto c : { Case { 0, true, true }, Case { 1, true, true }, Case { 2, true, true }, Case { 3, true, false },
                          Case { 2, false, true }, Case { 3, false, false }, Case { 100000, true, false },
                          Case { 100000, false, false } })
        EXPECT_EQ (isFlatStateText (withAttributes (c.count, c.onRoot)), c.accepted) << c.count << (c.onRoot ? " on the root" : " on a PARAM");

    // A quote of the other kind inside a value is part of that value, not another attribute.
    EXPECT_TRUE (isFlatStateText (R"(<APVTSTutorial><PARAM id="it's" value='"8"'/></APVTSTutorial>)"));
    EXPECT_TRUE (isFlatStateText (withAttributes (5, false), 2, 5));
}
