#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tarvelin::editor
{
// A centred caption above or beside a control, in plain type of the given height.
inline void styleCaption (juce::Label& l, const char* text, float height = 11.0f, juce::uint32 colour = 0xffffffff)
{
    l.setText (text, juce::dontSendNotification);
    l.setFont (juce::Font (height));
    l.setJustificationType (juce::Justification::centred);
    l.setColour (juce::Label::textColourId, juce::Colour (colour));
}
} // namespace tarvelin::editor
