#pragma once

namespace tarvelin::morph
{
// The one curve every morph moves along. A drive (the A/B slider, or a distance on the morph
// triangle, 0..100) divided by the blend divisor gives t; the value leaves `a` smoothly
// (3t² - 2t³), sits at `a` up to t = 0.01 and at `b` from t = 0.99.

// The divisor: 100 while "Morph 2D" is on, else "Morph Sensitivity" (50..150). A sensitivity
// outside that range is clamped into it; one that is not a number counts as 100.
float blendDivisor (bool morph2DOn, double sensitivity) noexcept;

// `a` moved towards `b` by the drive. Only the whole part of the difference travels, so a
// difference below 1 waits until t reaches 0.99 (100.5 -> 100.0 stays 100.5 until then). A drive
// or divisor that is not a positive finite number leaves `a`.
float blend (float a, float b, float drive, float divisor) noexcept;

// The morph value of the on/off switching: 0 blended into 100 by the drive.
float morphValue (float drive, float divisor) noexcept;
} // namespace tarvelin::morph
