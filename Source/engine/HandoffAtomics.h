#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

// The editor reaches each of the processor's hand-off atomics through one of these holders.
// A holder is never added to a parent, laid out or painted: it only carries the reference.
#define TARVELIN_DECLARE_HOLDER(ClassName)                                         \
    class ClassName : public juce::Component                                       \
    {                                                                              \
    public:                                                                        \
        explicit ClassName (std::atomic<float>& value) : sharedValue (value) {}    \
        std::atomic<float>& sharedValue;                                           \
    };

TARVELIN_DECLARE_HOLDER (Current_PPQ_Position)
TARVELIN_DECLARE_HOLDER (CurrentClockMaster)
TARVELIN_DECLARE_HOLDER (CurrentLoopMaster)
TARVELIN_DECLARE_HOLDER (CurrentPitchStep)
TARVELIN_DECLARE_HOLDER (CurrentVelocityStep)
TARVELIN_DECLARE_HOLDER (CurrentBPM)
TARVELIN_DECLARE_HOLDER (CurrentLCM)
TARVELIN_DECLARE_HOLDER (UserPattern_Active)
TARVELIN_DECLARE_HOLDER (UserPattern_1)
TARVELIN_DECLARE_HOLDER (UserPattern_2)
TARVELIN_DECLARE_HOLDER (UserPattern_3)
TARVELIN_DECLARE_HOLDER (UserPattern_4)
TARVELIN_DECLARE_HOLDER (UserPattern_5)
TARVELIN_DECLARE_HOLDER (UserPattern_6)

#undef TARVELIN_DECLARE_HOLDER
