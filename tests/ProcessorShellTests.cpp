/*
 * Tests the plug-in processor as a host meets it: its parameter list against the shared parameter
 * table, how host writes snap to each parameter's range, and how saved state moves between
 * instances. The anonymous helpers do the setup: they build processors, read every parameter in
 * table order, push each parameter off its default, and wrap XML or raw text in the binary state
 * envelope. Tests then compare value vectors taken before and after a restore. The state tests
 * require that a restore either takes a flat block with clamped numbers and an optional seed, or
 * refuses it and leaves every value and the seed as they were. A last group checks programs, buses
 * and the editor hand-off.
 */
#include "PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

using tarvelin::numParameters;
using tarvelin::parameterTable;

namespace
{
std::unique_ptr<TarvelinProcessor> makeProcessor()
{
    return std::make_unique<TarvelinProcessor>();
}

// Reads the parameters by table index, so two vectors compare equal only when every parameter
// holds the same value in the same slot.
std::vector<float> allValues (const TarvelinProcessor& p)
{
    std::vector<float> values;
    for (int i = 0; i < numParameters; ++i)
        values.push_back (p.parameterValue (i));
    return values;
}

// Moves every parameter off its default, on its grid, so a restore that does nothing shows.
void setEveryParameterOffDefault (TarvelinProcessor& p)
{
    // A fixed seed makes the off-default values repeat from run to run, so a failing comparison
    // can be reproduced.
    std::mt19937 random (1234);
    const auto& params = p.getParameters();
    for (int i = 0; i < numParameters; ++i)
    {
        const auto& spec = parameterTable()[(size_t) i];
        auto* param = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        // A switch goes to the opposite end from its default: a default of 1 gets normalised 0,
        // and any default below 0.5 gets 1.
        if (spec.isBool)
        {
            param->setValueNotifyingHost (spec.def >= 0.5f ? 0.0f : 1.0f);
            continue;
        }
        float target = spec.def;
        // Draws one of 100 evenly spaced points from min to max until one lies at least 0.5 from
        // the default. For a range of 0 to 127, a draw of 50 gives 50/99 * 127, about 64.14, which
        // the parameter then holds on its grid.
        while (std::abs (target - spec.def) < 0.5f)
            target = spec.min + (float) (random() % 100) / 99.0f * (spec.max - spec.min);
        param->setValueNotifyingHost (param->convertTo0to1 (target));
    }
}

// Captures state through the same getStateInformation call a host uses, so the bytes include the
// binary envelope and not just the XML.
juce::MemoryBlock saveState (TarvelinProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

// Wraps hand-written XML in the envelope with the framework's own writer; the text must parse,
// because the parse result is dereferenced directly.
juce::MemoryBlock xmlState (const juce::String& xmlText)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (xmlText), block);
    return block;
}
} // namespace

// The host-facing list must mirror the table one to one: same count, order, ids, names, kinds,
// ranges and defaults, with every number parameter on a 0.01 grid.
TEST (ProcessorShell, HostSeesTheParameterTableInOrder)
{
    auto p = makeProcessor();
    const auto& params = p->getParameters();
    ASSERT_EQ (params.size(), numParameters);

    for (int i = 0; i < numParameters; ++i)
    {
        const auto& spec = parameterTable()[(size_t) i];
        auto* withId = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (withId, nullptr);
        EXPECT_EQ (withId->getParameterID(), juce::String (spec.id));
        EXPECT_EQ (withId->getName (100), juce::String (spec.name));
        EXPECT_TRUE (withId->isAutomatable());
        EXPECT_EQ (withId->getVersionHint(), 0);

        if (spec.isBool)
        {
            EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (withId), nullptr) << spec.id;
        }
        else
        {
            EXPECT_NE (dynamic_cast<juce::AudioParameterFloat*> (withId), nullptr) << spec.id;
            const auto& range = withId->getNormalisableRange();
            EXPECT_FLOAT_EQ (range.start, spec.min) << spec.id;
            EXPECT_FLOAT_EQ (range.end, spec.max) << spec.id;
            EXPECT_FLOAT_EQ (range.interval, 0.01f) << spec.id;
        }
        // The default is checked twice: in plain units, converted back from the normalised
        // default, and through parameterValue. This way the host's view and the processor's own
        // read both have to agree with the table.
        EXPECT_FLOAT_EQ (withId->convertFrom0to1 (withId->getDefaultValue()), spec.def) << spec.id;
        EXPECT_FLOAT_EQ (p->parameterValue (i), spec.def) << spec.id;
    }
}

// A host write of 16.337 lands on 16.34 because the range interval is 0.01. A switch reads only 0
// or 1 whatever normalised value the host sends, 0.49 and 0.51 included.
TEST (ProcessorShell, HostValuesSnapToTheParameterGrid)
{
    auto p = makeProcessor();
    auto* metre = p->apvts.getParameter ("Metre");
    metre->setValueNotifyingHost (metre->convertTo0to1 (16.337f));
    EXPECT_NEAR (*p->apvts.getRawParameterValue ("Metre"), 16.34f, 1.0e-4f);

    auto* invert = p->apvts.getParameter ("midiControl7");
    for (float normalised : { 0.0f, 0.3f, 0.49f, 0.51f, 0.9f, 1.0f })
    {
        invert->setValueNotifyingHost (normalised);
        const float value = *p->apvts.getRawParameterValue ("midiControl7");
        EXPECT_TRUE (value == 0.0f || value == 1.0f) << normalised << " read as " << value;
    }
}

// None of these ids is in the parameter table; both lookups must return null, and the host's
// parameter count stays numParameters.
TEST (ProcessorShell, IdentifiersThatAreNoParametersFindNothing)
{
    auto p = makeProcessor();
    for (const char* id : { "addController", "midiControl11", "midiControl13", "midiControl14",
                            "midiControl17", "Arpeggiator_1", "Arpeggiator_2" })
    {
        EXPECT_EQ (p->apvts.getRawParameterValue (id), nullptr) << id;
        EXPECT_EQ (p->apvts.getParameter (id), nullptr) << id;
    }
    EXPECT_EQ (p->getParameters().size(), numParameters);
}

// Default-state bytes are restored over an instance moved off default, then off-default bytes into
// a fresh instance. Each must end equal to its source, so a restore that skipped any parameter
// would show.
TEST (ProcessorShell, SavedStateRestoresEveryValueIntoAnotherInstance)
{
    auto source = makeProcessor();
    const auto fresh = saveState (*source);

    auto target = makeProcessor();
    setEveryParameterOffDefault (*target);
    target->setStateInformation (fresh.getData(), (int) fresh.getSize());
    EXPECT_EQ (allValues (*target), allValues (*source));

    setEveryParameterOffDefault (*source);
    const auto changed = saveState (*source);
    auto third = makeProcessor();
    third->setStateInformation (changed.getData(), (int) changed.getSize());
    EXPECT_EQ (allValues (*third), allValues (*source));

    // The envelope: magic number, length of the XML text, one-line XML, a zero byte.
    auto* bytes = static_cast<const uint8_t*> (changed.getData());
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes), 0x21324356u);
    // The stored length is the block size minus 9: 4 bytes of magic, 4 of length and the trailing
    // zero.
    EXPECT_EQ ((size_t) juce::ByteOrder::littleEndianInt (bytes + 4), changed.getSize() - 9);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (changed.getData(), (int) changed.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("APVTSTutorial"));
    // The root must hold exactly one child per parameter.
    EXPECT_EQ (xml->getNumChildElements(), numParameters);
}

// Each case is something a host could hand over that is not this plug-in's state; every restore
// must leave the off-default values untouched.
TEST (ProcessorShell, ForeignOrDamagedStateLeavesEveryValueAlone)
{
    auto donor = makeProcessor();
    const auto good = saveState (*donor);

    std::mt19937 random (7);
    juce::MemoryBlock noise (4096);
    for (size_t i = 0; i < noise.getSize(); ++i)
        noise[i] = (char) (random() & 0xff);

    // Half of a good block, so the header's length points past the end of the data.
    juce::MemoryBlock truncated (good.getData(), good.getSize() / 2);
    // This copy of the good block gets its stored length raised by 1000, so the header claims more
    // text than the block holds.
    juce::MemoryBlock longerThanItIs (good);
    *reinterpret_cast<uint32_t*> (static_cast<char*> (longerThanItIs.getData()) + 4) += 1000;

    // Well-formed state under another root tag; its Metre of 8 must not be taken.
    const auto otherTag = xmlState (R"(<OtherPlugin><PARAM id="Metre" value="8"/></OtherPlugin>)");

    struct Case { const char* what; const void* data; int size; };
    const Case cases[] = {
        { "another plug-in's root tag", otherTag.getData(), (int) otherTag.getSize() },
        { "empty", good.getData(), 0 },
        { "null", nullptr, 100 },
        { "negative size", good.getData(), -5 },
        { "truncated", truncated.getData(), (int) truncated.getSize() },
        { "length beyond the block", longerThanItIs.getData(), (int) longerThanItIs.getSize() },
        { "random bytes", noise.getData(), (int) noise.getSize() },
    };

    auto p = makeProcessor();
    setEveryParameterOffDefault (*p);
    const auto before = allValues (*p);
    // One instance takes every case in turn, so a case that changed a value would also break the
    // comparison for each case after it.
    for (const auto& c : cases)
    {
        p->setStateInformation (c.data, c.size);
        EXPECT_EQ (allValues (*p), before) << c.what;
    }
}

// Metre is set to 12 first, so a refused stored value shows as 12 kept rather than as the default.
TEST (ProcessorShell, DamagedStoredValuesDoNotPoisonTheirParameters)
{
    auto p = makeProcessor();
    auto* metre = p->apvts.getParameter ("Metre");
    metre->setValueNotifyingHost (metre->convertTo0to1 (12.0f));

    // Each PARAM tries one kind of bad or edge number; unknownId names no parameter and is
    // dropped.
    const auto block = xmlState (R"(<APVTSTutorial>
        <PARAM id="Metre" value="nan"/>
        <PARAM id="midiControl3" value="1e30"/>
        <PARAM id="midiControl6" value="-inf"/>
        <PARAM id="midiPitch1" value="abc"/>
        <PARAM id="midiPitch2" value="-40"/>
        <PARAM id="midiControl7" value="0.8"/>
        <PARAM id="midiPitch3" value="64.5"/>
        <PARAM id="unknownId" value="3"/>
      </APVTSTutorial>)");
    p->setStateInformation (block.getData(), (int) block.getSize());

    struct Expect { const char* id; float value; };
    const Expect expected[] = {
        { "Metre", 12.0f },          // not a number: keeps what it had
        { "midiControl3", 9000.0f }, // beyond the range: clamped
        { "midiControl6", 0.0f },    // infinite: keeps what it had
        { "midiPitch1", 60.0f },     // not a number at all: keeps what it had
        { "midiPitch2", 0.0f },
        { "midiControl7", 1.0f },
        { "midiPitch3", 64.5f },     // a good value is restored
        { "midiPitch4", 65.0f },     // absent from the block: unchanged
    };
    for (const auto& e : expected)
        EXPECT_FLOAT_EQ (*p->apvts.getRawParameterValue (e.id), e.value) << e.id;

    // Whatever the stored text, no parameter may end up NaN or infinite.
    for (int i = 0; i < numParameters; ++i)
        EXPECT_TRUE (std::isfinite (p->parameterValue (i)));
}

// The processor presents one fixed program that cannot be switched or renamed. It has one input
// and one output bus, both disabled by default, and it accepts every layout tried here.
TEST (ProcessorShell, AnswersTheHostAsAMidiEffectWithOneProgram)
{
    auto p = makeProcessor();
    EXPECT_EQ (p->getName(), "APVTS Tutorial");
    EXPECT_TRUE (p->acceptsMidi());
    EXPECT_TRUE (p->producesMidi());
    EXPECT_TRUE (p->isMidiEffect());
    EXPECT_EQ (p->getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (p->hasEditor());

    EXPECT_EQ (p->getNumPrograms(), 1);
    // Index 3 is out of range for a single program, so the current program stays 0.
    p->setCurrentProgram (3);
    EXPECT_EQ (p->getCurrentProgram(), 0);
    EXPECT_FALSE (p->getProgramName (0).isEmpty());
    // The rename is ignored and the name stays Default.
    p->changeProgramName (0, "Renamed");
    EXPECT_EQ (p->getProgramName (0), "Default");

    ASSERT_EQ (p->getBusCount (true), 1);
    ASSERT_EQ (p->getBusCount (false), 1);
    EXPECT_EQ (p->getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (p->getBus (false, 0)->getName(), "Output");
    EXPECT_FALSE (p->getBus (true, 0)->isEnabledByDefault());
    EXPECT_FALSE (p->getBus (false, 0)->isEnabledByDefault());
    EXPECT_EQ (p->getBus (true, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());

    using Set = juce::AudioChannelSet;
    // Mono, stereo, disabled and 7.1 on both sides are accepted, as is a layout with no buses at
    // all.
    for (const auto& set : { Set::mono(), Set::stereo(), Set::disabled(), Set::create7point1() })
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (set);
        layout.outputBuses.add (set);
        EXPECT_TRUE (p->isBusesLayoutSupported (layout)) << set.getDescription();
    }
    EXPECT_TRUE (p->isBusesLayoutSupported ({}));
}

// Neither prepareToPlay, even with a zero sample rate and block size, nor releaseResources may
// reset any parameter.
TEST (ProcessorShell, PrepareToPlayChangesNoSetting)
{
    auto p = makeProcessor();
    setEveryParameterOffDefault (*p);
    const auto before = allValues (*p);
    p->prepareToPlay (48000.0, 512);
    p->prepareToPlay (0.0, 0);
    p->releaseResources();
    EXPECT_EQ (allValues (*p), before);
}

// The hand-off atomics that the editor reads must start at 0. The editor's holders must also point
// at the exact atomics of the processor that created that editor.
TEST (ProcessorShell, HandOffAtomicsStartAtZeroAndHoldersReferToTheirOwnProcessor)
{
    auto first = makeProcessor();
    auto second = makeProcessor();
    // With the second instance's lcmValue at 12, a holder wired to the wrong instance would read
    // 12 instead of 0.
    second->lcmValue.store (12.0f);

    std::atomic<float>* atomics[] = {
        &first->ppqStepPosition, &first->clockMasterValue, &first->loopMasterValue,
        &first->pitchStepValue, &first->velocityStepValue, &first->bpmValue, &first->lcmValue,
        &first->userPatternActiveValue, &first->userPatternValue1, &first->userPatternValue2,
        &first->userPatternValue3, &first->userPatternValue4, &first->userPatternValue5,
        &first->userPatternValue6,
    };
    for (size_t i = 0; i < std::size (atomics); ++i)
    {
        EXPECT_EQ (atomics[i]->load(), 0.0f) << i;
        if (i > 0)
        {
            // Rising addresses confirm the members are declared in the listed order.
            EXPECT_LT ((void*) atomics[i - 1], (void*) atomics[i]) << "declaration order at " << i;
        }
    }

    // The editor is owned here so that it is deleted, at the reset below, while its processor
    // still exists.
    std::unique_ptr<juce::AudioProcessorEditor> base (first->createEditor());
    auto* editor = dynamic_cast<TarvelinProcessorEditor*> (base.get());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 875);
    EXPECT_EQ (editor->getHeight(), 550);

    std::atomic<float>* held[] = {
        &editor->current_PPQ_Position.sharedValue, &editor->currentClockMaster.sharedValue,
        &editor->currentLoopMaster.sharedValue, &editor->currentPitchStep.sharedValue,
        &editor->currentVelocityStep.sharedValue, &editor->currentBPM.sharedValue,
        &editor->currentLCM.sharedValue, &editor->userPattern_Active.sharedValue,
        &editor->userPattern_1.sharedValue, &editor->userPattern_2.sharedValue,
        &editor->userPattern_3.sharedValue, &editor->userPattern_4.sharedValue,
        &editor->userPattern_5.sharedValue, &editor->userPattern_6.sharedValue,
    };
    for (size_t i = 0; i < std::size (held); ++i)
        EXPECT_EQ (held[i], atomics[i]) << i;

    EXPECT_EQ (editor->currentLCM.sharedValue.load(), 0.0f); // not the other instance's 12
    // The holders are not added to the window and stay hidden.
    EXPECT_EQ (editor->current_PPQ_Position.getParentComponent(), nullptr);
    EXPECT_FALSE (editor->current_PPQ_Position.isVisible());
    base.reset();
}

namespace
{
// A state block around any text, written by hand so that the test, not a parser, decides what
// the plug-in is given.
juce::MemoryBlock rawState (const std::string& text)
{
    // Magic and length are stored little-endian on any machine. The text is copied byte for byte,
    // then one zero byte is appended, so the declared length does not count that zero.
    juce::MemoryBlock block;
    const auto magic = juce::ByteOrder::swapIfBigEndian ((uint32_t) 0x21324356);
    const auto length = juce::ByteOrder::swapIfBigEndian ((uint32_t) text.size());
    block.append (&magic, 4);
    block.append (&length, 4);
    block.append (text.data(), text.size());
    block.append ("", 1);
    return block;
}

void restore (TarvelinProcessor& p, const juce::MemoryBlock& block)
{
    p.setStateInformation (block.getData(), (int) block.getSize());
}

// Reads the seed attribute from a fresh save; an empty string means the save did not parse or had
// no seed.
juce::String savedSeed (TarvelinProcessor& p)
{
    const auto block = saveState (p);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    return xml != nullptr ? xml->getStringAttribute ("seed") : juce::String();
}

// Sets a parameter in plain units through the same path a host write takes.
void setPlain (TarvelinProcessor& p, const char* id, float value)
{
    auto* param = p.apvts.getParameter (id);
    param->setValueNotifyingHost (param->convertTo0to1 (value));
}
} // namespace

TEST (SavedState, SwitchListAndNumberReadExactlyTheSavedValueAfterRestore)
{
    // Saved values, among them the very value the host's write left in range (a switch at 0.3
    // is off, the gate at 0.3 is 2770): the tree skips those, and the host would read 0.3 back.
    struct Case { const char* id; float saved; };
    // For each id and saved value, the host first writes 0.3 or 0.7 normalised into the target.
    // After the restore, both the normalised and the plain readings must equal the saved value
    // exactly, not just nearly.
    const Case cases[] = {
        { "midiControl7", 0.0f }, { "midiControl7", 1.0f },          // switch
        { "midiQuantiser3", 0.0f }, { "midiQuantiser3", 1.0f },
        { "EuclideanType_2", 2.0f }, { "EuclideanType_2", 3.0f },    // list
        { "midiControl3", 2770.0f }, { "midiControl3", 6330.0f },    // number
    };

    for (const auto& c : cases)
    {
        for (float hostWrote : { 0.3f, 0.7f })
        {
            auto source = makeProcessor();
            setPlain (*source, c.id, c.saved);
            const auto block = saveState (*source);

            auto target = makeProcessor();
            auto* param = target->apvts.getParameter (c.id);
            param->setValueNotifyingHost (hostWrote);
            restore (*target, block);

            EXPECT_EQ (param->getValue(), param->convertTo0to1 (c.saved)) << c.id << " saved " << c.saved << ", host wrote " << hostWrote;
            EXPECT_EQ (*target->apvts.getRawParameterValue (c.id), c.saved) << c.id;
        }
    }
}

namespace
{
// Restores each state text into one instance; every one must be refused, leaving every
// parameter and the seed as they were. Returns the instance for what a test checks next.
std::unique_ptr<TarvelinProcessor> expectEachRefusedAndNothingChanged (const std::vector<std::string>& cases)
{
    auto p = makeProcessor();
    setEveryParameterOffDefault (*p);
    const auto before = allValues (*p);
    // The seed is read before the loop, so a refused block that still changed the seed would show.
    const auto seed = savedSeed (*p);
    for (const auto& text : cases)
    {
        restore (*p, rawState (text));
        // Only the first 120 characters go into a failure message, since some cases run to
        // hundreds of kilobytes.
        EXPECT_EQ (allValues (*p), before) << text.substr (0, 120);
        EXPECT_EQ (savedSeed (*p), seed);
    }
    return p;
}
} // namespace

TEST (SavedState, DeeplyNestedOrDoctypeStateIsRefusedAndChangesNothing)
{
    // Some 200 KB of nesting 28,000 levels deep: the XML reader's recursion would overflow the stack.
    std::string deep = R"(<?xml version="1.0" encoding="UTF-8"?><APVTSTutorial seed="5"><PARAM id="Metre" value="8"/>)";
    for (int i = 0; i < 28000; ++i)
        deep += "<a>";
    for (int i = 0; i < 28000; ++i)
        deep += "</a>";
    deep += "</APVTSTutorial>";

    // Four refused shapes: deep nesting, a PARAM inside a PARAM, a DOCTYPE with an entity, and a
    // CDATA section. Each holds a Metre of 8 that must not load.
    const std::string cases[] = {
        deep,
        R"(<APVTSTutorial><PARAM id="Metre" value="8"><PARAM id="midiPitch1" value="3"/></PARAM></APVTSTutorial>)",
        R"(<!DOCTYPE APVTSTutorial [<!ENTITY eight "8">]><APVTSTutorial><PARAM id="Metre" value="&eight;"/></APVTSTutorial>)",
        R"(<APVTSTutorial><PARAM id="Metre" value="8"/><![CDATA[x]]></APVTSTutorial>)",
    };

    auto p = expectEachRefusedAndNothingChanged ({ std::begin (cases), std::end (cases) });

    // The same flat state is taken.
    restore (*p, rawState (R"(<APVTSTutorial><PARAM id="Metre" value="8"/></APVTSTutorial>)"));
    // Taking the flat text with the same Metre of 8 shows that the refusals came from the shape,
    // not the value.
    EXPECT_EQ (*p->apvts.getRawParameterValue ("Metre"), 8.0f);
}

TEST (SavedState, StateWithMoreAttributesThanItsFormatIsRefusedAndChangesNothing)
{
    // The root carries the seed plus 20,000 more attributes. The two smaller cases each put a
    // third attribute on one element, and all three are refused.
    std::string crowded = R"(<APVTSTutorial seed="5")";
    for (int i = 0; i < 20000; ++i)
        crowded += " a" + std::to_string (i) + "=\"1\"";
    crowded += R"(><PARAM id="Metre" value="8"/></APVTSTutorial>)";

    const std::string cases[] = {
        crowded,
        R"(<APVTSTutorial seed="5" extra="1" more="2"><PARAM id="Metre" value="8"/></APVTSTutorial>)",
        R"(<APVTSTutorial><PARAM id="Metre" value="8" extra="1"/></APVTSTutorial>)",
    };

    auto p = expectEachRefusedAndNothingChanged ({ std::begin (cases), std::end (cases) });

    // What the instance itself saves is taken back whole.
    auto other = makeProcessor();
    // A real save from the instance passes the same checks, and its values and seed come across
    // whole.
    restore (*other, saveState (*p));
    EXPECT_EQ (allValues (*other), allValues (*p));
    EXPECT_EQ (savedSeed (*other), savedSeed (*p));
}

TEST (SavedState, RestoreKeepsOnlyKnownParametersAndClampsEveryMagnitude)
{
    auto p = makeProcessor();
    setPlain (*p, "Metre", 12.0f);
    setPlain (*p, "midiPitch4", 30.0f);

    // A 1 MiB attribute value that must not reach the next save.
    const std::string junk (1 << 20, 'j');
    restore (*p, rawState (R"(<APVTSTutorial extra="1">)"
                           R"(<NOTPARAM id="Metre" value="nan"/>)"
                           R"(<PARAM id="midiControl3" value="1e39"/>)"
                           R"(<PARAM id="midiControl6" value="-1e39"/>)"
                           R"(<PARAM id="midiPitch1" value="1e30"/>)"
                           R"(<PARAM id="midiPitch2" value="50"/>)"
                           R"(<PARAM id="midiPitch2" value="70"/>)"
                           R"(<PARAM id="midiPitch3" value="-1e400"/>)"
                           R"(<PARAM id="unknownId" value="3"/>)"
                           R"(<JUNK payload=")" + junk + R"("/>)"
                           "loose text</APVTSTutorial>"));

    struct Expect { const char* id; float value; };
    const Expect expected[] = {
        { "Metre", 12.0f },          // only PARAM elements are read
        { "midiControl3", 9000.0f }, // beyond a float: still the top of the range
        { "midiControl6", -36.0f },
        { "midiPitch1", 127.0f },
        { "midiPitch2", 50.0f },     // the first of two counts
        { "midiPitch3", 0.0f },
        { "midiPitch4", 30.0f },     // absent: keeps its value
    };
    // midiControl3 at 1e39 is beyond any float but is read as a double and clamped to 9000. The
    // value -1e400 reads as the most negative double and clamps to midiPitch3's floor of 0.
    for (const auto& e : expected)
        EXPECT_EQ (*p->apvts.getRawParameterValue (e.id), e.value) << e.id;
    for (int i = 0; i < numParameters; ++i)
        EXPECT_TRUE (std::isfinite (p->parameterValue (i)));

    // Saved again: our parameters, once each, and nothing of what came along.
    const auto block = saveState (*p);
    // A save under 20,000 bytes shows the megabyte of junk was not carried along.
    EXPECT_LT (block.getSize(), 20000u);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    ASSERT_NE (xml, nullptr);
    // The root keeps only its seed; the extra attribute is gone.
    EXPECT_EQ (xml->getNumAttributes(), 1);
    EXPECT_TRUE (xml->hasAttribute ("seed"));
    ASSERT_EQ (xml->getNumChildElements(), numParameters);
    std::set<std::string> ids;
    for (auto* child : xml->getChildIterator())
    {
        EXPECT_TRUE (child->hasTagName ("PARAM"));
        // Each child carries just id and value, its id names a known parameter, and that id
        // appears once.
        EXPECT_EQ (child->getNumAttributes(), 2);
        const auto id = child->getStringAttribute ("id").toStdString();
        EXPECT_GE (tarvelin::parameterIndex (id), 0) << id;
        EXPECT_TRUE (ids.insert (id).second) << id;
    }
}

TEST (SavedState, SeedComesBackAndAnOldOrDamagedSeedLeavesTheInstancesOwn)
{
    auto source = makeProcessor();
    auto target = makeProcessor();
    const auto sourceSeed = savedSeed (*source);
    const auto targetSeed = savedSeed (*target);
    // Each new instance makes its own seed of decimal digits, which is why two instances differ
    // here.
    ASSERT_TRUE (sourceSeed.containsOnly ("0123456789") && sourceSeed.isNotEmpty());
    EXPECT_NE (sourceSeed, targetSeed);

    // A state from before seeds were saved, or with a seed that is no 64-bit number: the values
    // load, the seed stays.
    const char* const seeds[] = { nullptr, "", "abc", "-1", "1.5", "18446744073709551616" };
    for (const char* seed : seeds)
    {
        const juce::String attribute = seed == nullptr ? juce::String() : " seed=\"" + juce::String (seed) + "\"";
        // Metre changes from one case to the next, so each restore visibly loads: no seed gives 5,
        // an empty seed 6, abc 9, -1 8, 1.5 9 and the 20-digit seed 26.
        const auto metre = juce::String (seed == nullptr ? 5 : 6 + (int) std::strlen (seed));
        restore (*target, rawState (("<APVTSTutorial" + attribute + "><PARAM id=\"Metre\" value=\"" + metre + "\"/></APVTSTutorial>").toStdString()));
        EXPECT_EQ (*target->apvts.getRawParameterValue ("Metre"), metre.getFloatValue()) << (seed ? seed : "none");
        EXPECT_EQ (savedSeed (*target), targetSeed) << (seed ? seed : "none");
    }

    // A full state from another instance hands its seed over.
    restore (*target, saveState (*source));
    EXPECT_EQ (savedSeed (*target), sourceSeed);
}
