/*
 * Turns each parameter table entry into a host parameter, in table order, each with a version-0
 * ID.
 */
#include "plugin/TarvelinProcessor.h"

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    for (const auto& spec : tarvelin::parameterTable())
    {
        const juce::ParameterID id { spec.id, 0 };
        // A bool entry defaults to on when its def is 0.5 or more.
        if (spec.isBool)
            layout.add (std::make_unique<juce::AudioParameterBool> (id, spec.name, spec.def >= 0.5f));
        else
            layout.add (std::make_unique<juce::AudioParameterFloat> (id, spec.name, spec.min, spec.max, spec.def));
    }
    return layout;
}
