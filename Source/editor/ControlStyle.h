#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tarvelin::editor
{
// A caption above or beside a control, in plain type of the given height.
inline void styleCaption (juce::Label& l, const char* text, float height = 11.0f, juce::uint32 colour = 0xffffffff,
                          juce::Justification justification = juce::Justification::centred)
{
    l.setText (text, juce::dontSendNotification);
    l.setFont (juce::Font (height));
    l.setJustificationType (justification);
    l.setColour (juce::Label::textColourId, juce::Colour (colour));
}

// The text buttons' one palette: orange-red with white text, white with orange-red text when on.
inline void applyButtonPalette (juce::TextButton& b)
{
    b.setColour (juce::TextButton::buttonColourId, juce::Colour (0xffff3300));
    b.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffffffff));
    b.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffffffff));
    b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffff3300));
}

// A text button with its caption, in the palette.
inline void styleTextButton (juce::TextButton& b, const juce::String& text)
{
    b.setButtonText (text);
    applyButtonPalette (b);
}
} // namespace tarvelin::editor
