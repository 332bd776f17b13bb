#pragma once

#include <array>
#include <string>

namespace tarvelin
{
// Tables that never change once the plug-in is loaded. Every instance in the process reads the
// same copy; nothing here may be written, which is what makes sharing them safe.
namespace constants
{
    inline const std::string releaseVersion = "Version 0.1.6";
    inline const std::string copyright_License = "Tarvelin generative step sequencer";

    // Pitch-class names 1..12 (C to B); element 0 is the placeholder "O".
    inline const std::array<std::string, 13> NoteName {
        "O", "C", "C#", "D", "Eb", "E", "F", "F#", "G", "G#", "A", "Bb", "B"
    };

    // Bit values for packing 16 pattern steps into one word: step i is bit i.
    inline constexpr std::array<int, 16> Binary_Coder {
        1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384, 32768
    };

    // 1-based: quantiser key 1..12 (C to B) to its pitch class.
    inline constexpr std::array<int, 13> Quantiser { 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 };

    // 1-based: the order in which the quantiser tries offsets from a rejected note.
    inline constexpr std::array<int, 16> QuantiserAction { 0, 0, 1, -1, 2, -2, 3, -3, 4, -4, 5, -5, 6, 0, 0, 0 };

    inline constexpr float pi = 3.14159274f;

    // Randomiser scales, 1-based, semitones over two octaves. Bluesy and WholeTone are padded with
    // zeros because the randomiser can reach the element after the last step (it reads the root).
    inline constexpr std::array<int, 16> Diatonic { 0, 0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19, 21, 23, 24 };
    inline constexpr std::array<int, 12> Pentatonic { 0, 0, 2, 5, 7, 9, 12, 14, 17, 19, 21, 24 };
    inline constexpr std::array<int, 16> Bluesy { 0, 0, 2, 3, 5, 7, 10, 12, 14, 15, 17, 19, 22, 0, 0, 0 };
    inline constexpr std::array<int, 16> WholeTone { 0, 0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 0, 0 };
    inline constexpr std::array<int, 18> Octatonic { 0, 0, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18, 20, 21, 23, 24 };
} // namespace constants
} // namespace tarvelin
