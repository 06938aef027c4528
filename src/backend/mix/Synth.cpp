#include "backend/mix/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cctype>
#include <cstdlib>

#include <nlohmann/json.hpp>

namespace backend {
namespace {

constexpr float Pi = 3.14159265358979f;

using json = nlohmann::json;

float Num(const json& j, const char* key, float fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

bool ParseWave(const json& j, SynthRecipe::Wave& wave) {
  auto it = j.find("wave");
  if (it == j.end()) return true;  // sine
  if (!it->is_string()) return false;
  const std::string& w = it->get_ref<const std::string&>();
  if (w == "sine") wave = SynthRecipe::Wave::Sine;
  else if (w == "square") wave = SynthRecipe::Wave::Square;
  else if (w == "triangle") wave = SynthRecipe::Wave::Triangle;
  else if (w == "saw") wave = SynthRecipe::Wave::Saw;
  else if (w == "noise") wave = SynthRecipe::Wave::Noise;
  else return false;
  return true;
}

// "C4+E4:2" -> frequencies and beats. "R" is a rest; "X" a hit without pitch (noise).
bool ParseNoteToken(std::string_view token, std::vector<float>& freqs, float& beats) {
  freqs.clear();
  const size_t colon = token.find(':');
  std::string_view pitch = token.substr(0, colon);
  beats = 1;
  if (colon != std::string_view::npos) {
    const std::string b(token.substr(colon + 1));
    char* end = nullptr;
    beats = std::strtof(b.c_str(), &end);
    if (b.empty() || *end != '\0' || !(beats > 0)) return false;
  }
  if (pitch == "R") return true;
  if (pitch == "X") { freqs.push_back(440); return true; }
  while (!pitch.empty()) {
    const size_t plus = pitch.find('+');
    const float f = Synth::NoteFrequency(pitch.substr(0, plus));
    if (f <= 0) return false;
    freqs.push_back(f);
    pitch = plus == std::string_view::npos ? std::string_view{} : pitch.substr(plus + 1);
  }
  return !freqs.empty();
}

bool ParseLayer(const json& j, float soundTempo, float soundLength, SynthRecipe::Layer& layer, std::string* error) {
  if (!j.is_object()) return Fail(error, "a layer is not an object");
  if (!ParseWave(j, layer.wave)) {
    const json& wave = j["wave"];
    return Fail(error, "unknown wave " + (wave.is_string() ? wave.get<std::string>() : wave.dump()));
  }
  layer.gain = Num(j, "gain", layer.gain);
  layer.duty = std::clamp(Num(j, "duty", layer.duty), 0.01f, 0.99f);
  layer.envelope.attack = std::max(0.0f, Num(j, "attack", layer.envelope.attack));
  layer.envelope.decay = std::max(0.0f, Num(j, "decay", layer.envelope.decay));
  layer.envelope.sustain = std::clamp(Num(j, "sustain", layer.envelope.sustain), 0.0f, 1.0f);
  layer.envelope.release = std::max(0.0f, Num(j, "release", layer.envelope.release));
  layer.bend = Num(j, "bend", 1);
  layer.bendTime = std::max(0.0f, Num(j, "bendTime", 0));
  layer.lowpass = std::max(0.0f, Num(j, "lowpass", 0));
  if (auto v = j.find("vibrato"); v != j.end()) {
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
      return Fail(error, "vibrato is [rate, depth]");
    layer.vibratoRate = (*v)[0].get<float>();
    layer.vibratoDepth = (*v)[1].get<float>();
  }
  if (layer.bend <= 0) return Fail(error, "bend must be above 0");
  const float start = Num(j, "start", 0);

  if (auto seq = j.find("notes"); seq != j.end()) {
    if (!seq->is_string()) return Fail(error, "notes is a text");
    const float tempo = Num(j, "tempo", soundTempo);
    if (!(tempo > 0)) return Fail(error, "a note sequence needs a tempo");
    const float beat = 60.0f / tempo;
    const float legato = std::clamp(Num(j, "legato", 0.9f), 0.05f, 1.0f);
    const int repeat = std::max(1, static_cast<int>(Num(j, "repeat", 1)));
    const std::string& text = seq->get_ref<const std::string&>();
    std::vector<SynthRecipe::Note> once;
    float at = 0;
    std::vector<float> freqs;
    size_t pos = 0;
    while (pos < text.size()) {
      while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
      size_t end = pos;
      while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
      if (end == pos) break;
      const std::string_view token(text.data() + pos, end - pos);
      float beats = 1;
      if (!ParseNoteToken(token, freqs, beats)) return Fail(error, "bad note " + std::string(token));
      if (!freqs.empty()) once.push_back({at, beats * beat * legato, freqs});
      at += beats * beat;
      pos = end;
    }
    layer.sequenceLength = at * static_cast<float>(repeat);
    for (int r = 0; r < repeat; ++r)
      for (const auto& n : once) layer.notes.push_back({start + static_cast<float>(r) * at + n.start, n.gate, n.frequencies});
    return true;
  }

  float freq = Num(j, "freq", 0);
  if (auto n = j.find("note"); n != j.end()) {
    freq = n->is_string() ? Synth::NoteFrequency(n->get_ref<const std::string&>()) : 0;
    if (freq <= 0) return Fail(error, "bad note name");
  }
  if (freq <= 0 && layer.wave != SynthRecipe::Wave::Noise) return Fail(error, "a tone needs freq or note");
  const float duration = Num(j, "duration", soundLength - start);
  if (!(duration > 0)) return Fail(error, "a tone needs a duration above 0");
  layer.notes.push_back({start, duration, {freq > 0 ? freq : 440}});
  return true;
}

// One cycle of a sine, for oscillators that run millions of samples per music track.
constexpr int SineSize = 4096;
const std::array<float, SineSize + 1>& SineTable() {
  static const std::array<float, SineSize + 1> table = [] {
    std::array<float, SineSize + 1> t{};
    for (int i = 0; i <= SineSize; ++i) t[i] = static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * i / SineSize));
    return t;
  }();
  return table;
}

float Sine(float phase) {
  const auto& t = SineTable();
  const float at = phase * SineSize;
  const int i = static_cast<int>(at);
  const float f = at - static_cast<float>(i);
  return t[i] + (t[i + 1] - t[i]) * f;
}

// The band-limited step correction (PolyBLEP) at a jump of the wave: `t` is the phase since
// the jump (0 ... 1), `step` the phase advance per sample. It rounds off the two samples next
// to the jump, which keeps the harmonics above half the sample rate from folding back.
float Blep(float t, float step) {
  if (t < step) {
    t /= step;
    return t + t - t * t - 1;
  }
  if (t > 1 - step) {
    t = (t - 1) / step;
    return t * t + t + t + 1;
  }
  return 0;
}

// One sample of a wave at `phase` (0 ... 1) advancing by `step` a sample. Square and saw are
// band-limited, and a square of any duty is centred on zero: a duty other than one half
// would otherwise carry a constant offset that clips one side first.
inline float Oscillator(SynthRecipe::Wave wave, float phase, float step, float duty, uint32_t& noise) {
  step = std::clamp(step, 1e-6f, 0.5f);
  switch (wave) {
    case SynthRecipe::Wave::Sine: return Sine(phase);
    case SynthRecipe::Wave::Square: {
      const float fall = phase - duty;
      return (phase < duty ? 1.0f : -1.0f) + Blep(phase, step) - Blep(fall < 0 ? fall + 1 : fall, step) -
             (2 * duty - 1);
    }
    case SynthRecipe::Wave::Triangle: return 1 - 4 * std::fabs(phase - 0.5f);
    case SynthRecipe::Wave::Saw: return 2 * phase - 1 - Blep(phase, step);
    case SynthRecipe::Wave::Noise:
      noise ^= noise << 13;
      noise ^= noise >> 17;
      noise ^= noise << 5;
      return static_cast<float>(noise) / 2147483648.0f - 1;
  }
  return 0;
}

}  // namespace

float SynthRecipe::Envelope::Level(float t, float gate) const {
  auto held = [this](float at) {
    if (at < attack) return attack > 0 ? at / attack : 1.0f;
    at -= attack;
    if (at < decay) return 1 - (1 - sustain) * (decay > 0 ? at / decay : 1.0f);
    return sustain;
  };
  if (t < 0) return 0;
  if (t < gate) return held(t);
  if (release <= 0) return 0;
  const float r = (t - gate) / release;
  return r >= 1 ? 0 : held(gate) * (1 - r);
}

float Synth::NoteFrequency(std::string_view name) {
  static constexpr int Steps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2) return 0;
  const char letter = name[0];
  if (letter < 'A' || letter > 'G') return 0;
  int semitone = Steps[letter - 'A'];
  size_t i = 1;
  if (name[i] == '#') { ++semitone; ++i; }
  else if (name[i] == 'b') { --semitone; ++i; }
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return 0;
  const int octave = name[i] - '0';
  const int midi = 12 * (octave + 1) + semitone;
  return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

size_t Synth::SampleCount(float length, int rate) {
  if (!(length > 0) || rate <= 0) return 0;
  return static_cast<size_t>(std::llround(static_cast<double>(length) * rate));
}

bool Synth::Parse(const json& j, SynthRecipe& out, std::string* error) {
  out = SynthRecipe{};
  if (!j.is_object()) return Fail(error, "a sound is not an object");
  out.length = Num(j, "length", 0);
  if (!(out.length > 0) || out.length > 120) return Fail(error, "length must be above 0 and at most 120 s");
  if (auto l = j.find("loop"); l != j.end() && l->is_boolean()) out.loop = l->get<bool>();
  out.gain = Num(j, "gain", 1);
  const float tempo = Num(j, "tempo", 0);
  auto layers = j.find("layers");
  if (layers == j.end() || !layers->is_array() || layers->empty()) return Fail(error, "a sound needs layers");
  for (const auto& l : *layers) {
    SynthRecipe::Layer layer;
    if (!ParseLayer(l, tempo, out.length, layer, error)) return false;
    out.layers.push_back(std::move(layer));
  }
  return true;
}

namespace {

// One note's tone added into the mix, with the oscillator chosen at compile time. Every
// sample is worked out with the same float operations in the same order as a plain loop over
// Oscillator() and Envelope::Level would, so the clip is the same to the last bit.
template <SynthRecipe::Wave W>
void AddTone(const SynthRecipe::Layer& layer, const SynthRecipe::Note& note, float f0, uint32_t noise, float dt,
             float alpha, float logBend, float bendTime, size_t count, long first, bool loop, std::vector<float>& mix) {
  const SynthRecipe::Envelope& e = layer.envelope;
  const float gate = note.gate, gain = layer.gain, duty = layer.duty;
  const auto held = [&e](float at) {
    if (at < e.attack) return e.attack > 0 ? at / e.attack : 1.0f;
    at -= e.attack;
    if (at < e.decay) return 1 - (1 - e.sustain) * (e.decay > 0 ? at / e.decay : 1.0f);
    return e.sustain;
  };
  const float heldAtGate = held(gate);
  const long total = static_cast<long>(mix.size());
  float phase = 0, filtered = 0, f = f0;
  for (size_t k = 0; k < count; ++k) {
    long index = first + static_cast<long>(k);
    if (index < 0) continue;
    if (index >= total) {
      if (!loop) break;
      index %= total;
    }
    const float t = static_cast<float>(k) * dt;
    // Pitch changes slowly next to the waves: worked out once every 16 samples.
    if ((k & 15) == 0) {
      f = f0;
      if (logBend != 0) f *= std::exp(logBend * std::min(t / bendTime, 1.0f));
      if (layer.vibratoDepth != 0) f *= std::exp2(layer.vibratoDepth * std::sin(2 * Pi * layer.vibratoRate * t) / 12);
    }
    // W is a constant here, so the oscillator's choice of wave folds away.
    const float s = Oscillator(W, phase, f * dt, duty, noise);
    phase += f * dt;
    // The phase never goes below 0, so only a phase of 1 or more has a whole part to drop.
    if (phase >= 1) phase -= std::floor(phase);
    filtered += alpha * (s - filtered);
    float level;
    if (t < 0) level = 0;
    else if (t < gate) level = held(t);
    else if (e.release <= 0) level = 0;
    else {
      const float r = (t - gate) / e.release;
      level = r >= 1 ? 0 : heldAtGate * (1 - r);
    }
    mix[static_cast<size_t>(index)] += filtered * gain * level;
  }
}

}  // namespace

std::vector<float> Synth::Render(const SynthRecipe& recipe, int rate) {
  const size_t total = SampleCount(recipe.length, rate);
  std::vector<float> mix(total, 0.0f);
  if (total == 0) return mix;
  const float dt = 1.0f / static_cast<float>(rate);
  uint32_t seed = 0x9E3779B9u;
  for (const auto& layer : recipe.layers) {
    const float alpha = layer.lowpass > 0 ? 1 - std::exp(-2 * Pi * layer.lowpass * dt) : 1;
    const float logBend = std::log(layer.bend);
    for (const auto& note : layer.notes) {
      const float span = note.gate + layer.envelope.release;
      const size_t count = static_cast<size_t>(std::ceil(span * static_cast<float>(rate)));
      const long first = std::lround(static_cast<double>(note.start) * rate);
      const float bendTime = layer.bendTime > 0 ? layer.bendTime : std::max(note.gate, dt);
      for (float f0 : note.frequencies) {
        uint32_t noise = seed = seed * 1664525u + 1013904223u;
        if (noise == 0) noise = 1;
        switch (layer.wave) {
#define ORVALITH_TONE(W) \
  case W: AddTone<W>(layer, note, f0, noise, dt, alpha, logBend, bendTime, count, first, recipe.loop, mix); break;
          ORVALITH_TONE(SynthRecipe::Wave::Sine)
          ORVALITH_TONE(SynthRecipe::Wave::Square)
          ORVALITH_TONE(SynthRecipe::Wave::Triangle)
          ORVALITH_TONE(SynthRecipe::Wave::Saw)
          ORVALITH_TONE(SynthRecipe::Wave::Noise)
#undef ORVALITH_TONE
        }
      }
    }
  }
  for (float& s : mix) s = std::clamp(s * recipe.gain, -1.0f, 1.0f);
  return mix;
}

}  // namespace backend
