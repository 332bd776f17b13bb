/*
 * Runs one command from start to finish: prepares Xlib, parses the arguments, starts JUCE, loads
 * the bundle into a PluginSession and runs the chosen command on it. Usage errors exit with 2
 * before JUCE starts or any plug-in loads. HostError and anything else the run throws exit with 1,
 * and a finished command returns 0.
 */
#include "Arguments.h"
#include "HostProcess.h"
#include "Output.h"
#include "PluginSession.h"
#include "Playback.h"

#include "parameters/ParameterTable.h"

#include <iostream>

namespace
{
using namespace host;

// The plug-in's own parameters go to stdout and what was left out goes to stderr, so stdout holds
// one line per plug-in setting.
int listParameters (PluginSession& session)
{
    const auto& parameters = session.ownParameters();
    for (size_t i = 0; i < parameters.size(); ++i)
        std::cout << parameterLine ((int) i, *parameters[i]) << '\n';

    if (auto* bypass = session.bypassParameter())
        std::cerr << "left out host parameter " << bypass->getParameterIndex() << " (\""
                  << bypass->getName (1024) << "\"), the bypass switch added by the VST3 wrapper\n";

    if (const auto& standIns = session.controllerStandIns(); ! standIns.empty())
        std::cerr << "left out host parameters " << standIns.front()->getParameterIndex() << " to "
                  << standIns.back()->getParameterIndex() << ", the " << standIns.size()
                  << " stand-ins through which the VST3 wrapper receives incoming MIDI controllers\n";
    return 0;
}

// State is loaded before the --set values are applied, so a setting overrides what the file holds.
int playBars (PluginSession& session, const Options& options)
{
    if (! options.stateToLoad.empty())
        session.loadState (options.stateToLoad);
    session.apply (options.settings);

    play (session.plugin(), options, [] (juce::int64 sample, const juce::MidiMessage& message) {
        std::cout << midiLine (sample, message) << '\n';
    });
    return 0;
}

int loadOrSaveState (PluginSession& session, const Options& options)
{
    if (! options.stateToLoad.empty())
        session.loadState (options.stateToLoad);
    session.apply (options.settings);

    if (! options.stateToSave.empty())
        session.saveState (options.stateToSave);

    // Values print only after a load. They include the --set changes applied on top of it and are
    // read back through the host for each entry of the parameter table.
    if (! options.stateToLoad.empty())
        for (int i = 0; i < tarvelin::numParameters; ++i)
            std::cout << valueLine (tarvelin::parameterTable()[(size_t) i].id, session.value (i)) << '\n';
    return 0;
}

int run (const Options& options)
{
    // The bundle is loaded before dispatch, so even params fails with a HostError when the bundle
    // cannot be loaded.
    PluginSession session (options.bundle, options.sampleRate, options.blockSize);

    switch (options.command)
    {
        case Command::params: return listParameters (session);
        case Command::play: return playBars (session, options);
        case Command::state: return loadOrSaveState (session, options);
    }
    return 1;
}
} // namespace

int main (int argc, char* argv[])
{
    prepareXlibForTwoJuceCopies();

    Options options;
    try
    {
        options = parseArguments ({ argv + 1, argv + argc });
    }
    catch (const UsageError& e)
    {
        std::cerr << "tarvelin-host: " << e.what() << "\n\n" << usageText;
        return 2;
    }

    // JUCE starts only after parsing succeeds and stays up for the whole run, the session
    // included.
    juce::ScopedJuceInitialiser_GUI juceSystem;

    try
    {
        return run (options);
    }
    catch (const HostError& e)
    {
        std::cerr << "tarvelin-host: " << e.what() << '\n';
        return 1;
    }
    catch (const std::exception& e)
    {
        // Whatever the framework or the plug-in throws ends the run with a message, not an abort.
        std::cerr << "tarvelin-host: the plug-in or the framework failed: " << e.what() << '\n';
        return 1;
    }
    catch (...)
    {
        std::cerr << "tarvelin-host: the plug-in or the framework failed\n";
        return 1;
    }
}
