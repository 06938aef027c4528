#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace backend {

/// A sound made from oscillators: layers of tones, sweeps and note sequences, each shaped by
/// an ADSR envelope. Times are seconds.
struct SynthRecipe {
  enum class Wave { Sine, Square, Triangle, Saw, Noise };

  struct Envelope {
    float attack = 0.005f, decay = 0.05f, sustain = 0.7f, release = 0.05f;
    /// Level `t` seconds after the note began, for a note held `gate` seconds.
    float Level(float t, float gate) const;
  };

  /// One sounding event of a layer.
  struct Note {
    float start = 0;      // seconds from the sound's start
    float gate = 0;       // seconds held before the release
    std::vector<float> frequencies;  // Hz; several make a chord; empty = a rest (skipped)
  };

  struct Layer {
    Wave wave = Wave::Sine;
    float gain = 0.5f;
    float duty = 0.5f;            // square waves: part of the cycle spent high
    Envelope envelope;
    float bend = 1;               // frequency multiplier reached over `bendTime` (a sweep)
    float bendTime = 0;           // 0: over the whole gate
    float vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
    float lowpass = 0;            // Hz; 0 = none
    std::vector<Note> notes;
    float sequenceLength = 0;     // seconds a note sequence spans, repeats included; 0 for a tone
  };

  float length = 0;    // seconds; the clip has exactly round(length x rate) samples
  bool loop = false;   // tails that pass the end wrap to the start, so the loop is seamless
  float gain = 1;
  std::vector<Layer> layers;
};

/// Turns recipes into samples.
class Synth {
 public:
  /// Reads a recipe from its JSON form (see assets/sounds.json). False with a reason when the
  /// recipe is unusable.
  static bool Parse(const nlohmann::json& json, SynthRecipe& out, std::string* error);
  /// Mono samples in [-1, 1] at `sampleRate`.
  static std::vector<float> Render(const SynthRecipe& recipe, int sampleRate);
  static size_t SampleCount(float lengthSeconds, int sampleRate);
  /// Frequency of a note name such as "A4", "C#5", "Bb2"; 0 when the name is not a note.
  static float NoteFrequency(std::string_view name);
};

}  // namespace backend
