#include "PluginProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TarvelinProcessor();
}

// Here, where the processor and the editor meet, so that plugin/ never includes editor/.
juce::AudioProcessorEditor* TarvelinProcessor::createEditor()
{
    return new TarvelinProcessorEditor (*this, apvts);
}
