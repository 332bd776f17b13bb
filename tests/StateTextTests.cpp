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
