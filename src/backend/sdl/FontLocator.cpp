#include "backend/sdl/FontLocator.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fontconfig/fontconfig.h>

#include "core/Log.h"

namespace backend {
namespace {

constexpr FcChar32 HangulSyllableGa = 0xAC00;

bool Readable(const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  const bool any = std::fgetc(f) != EOF;
  std::fclose(f);
  return any;
}

bool CoversHangul(FcPattern* font) {
  FcCharSet* charset = nullptr;
  return FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) == FcResultMatch && charset &&
         FcCharSetHasChar(charset, HangulSyllableGa) && FcCharSetHasChar(charset, 'A');
}

std::string FileOf(FcPattern* font) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return {};
  return reinterpret_cast<const char*>(file);
}

// The installed face of exactly this family and weight, or "".
std::string Match(FcConfig* config, const char* family, int weight) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(pattern, FC_WEIGHT, weight);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(config, pattern, &result);
  std::string file;
  if (font) {
    // fontconfig always answers with something; take it only if it is the family asked for.
    // A face lists its family under several names (a Korean locale puts the Hangul one
    // first), so any of them may be the one asked for.
    bool sameFamily = false;
    FcChar8* got = nullptr;
    for (int i = 0; !sameFamily && FcPatternGetString(font, FC_FAMILY, i, &got) == FcResultMatch; ++i)
      sameFamily = got && std::strcmp(reinterpret_cast<const char*>(got), family) == 0;
    int gotWeight = 0;
    if (sameFamily && CoversHangul(font) && FcPatternGetInteger(font, FC_WEIGHT, 0, &gotWeight) == FcResultMatch &&
        (weight < FC_WEIGHT_BOLD) == (gotWeight < FC_WEIGHT_BOLD))
      file = FileOf(font);
    FcPatternDestroy(font);
  }
  FcPatternDestroy(pattern);
  return file;
}

// Any face with Hangul, regular weight preferred.
std::string AnyHangul(FcConfig* config) {
  FcPattern* pattern = FcPatternCreate();
  FcLangSet* lang = FcLangSetCreate();
  FcLangSetAdd(lang, reinterpret_cast<const FcChar8*>("ko"));
  FcPatternAddLangSet(pattern, FC_LANG, lang);
  FcObjectSet* fields = FcObjectSetBuild(FC_FILE, FC_WEIGHT, FC_CHARSET, nullptr);
  FcFontSet* set = FcFontList(config, pattern, fields);
  std::string best;
  int bestWeight = 1 << 30;
  for (int i = 0; set && i < set->nfont; ++i) {
    FcPattern* font = set->fonts[i];
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    const std::string file = FileOf(font);
    const int distance = std::abs(weight - FC_WEIGHT_REGULAR);
    if (!file.empty() && CoversHangul(font) && distance < bestWeight) {
      best = file;
      bestWeight = distance;
    }
  }
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(fields);
  FcLangSetDestroy(lang);
  FcPatternDestroy(pattern);
  return best;
}

}  // namespace

FontFiles FontLocator::Find() {
  FontFiles files;
  if (const char* forced = std::getenv("ORVALITH_FONT"); forced && *forced) {
    if (Readable(forced)) {
      files.regular = forced;
      return files;
    }
    core::LogError(std::string("FontLocator.Find():: ORVALITH_FONT names ") + forced +
                   ", which is not a readable file; looking for an installed font instead");
  }
  // A configuration of its own, dropped when done: nothing of fontconfig stays loaded.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return files;
  for (const char* family : {"NanumGothic", "NanumSquareRound"}) {
    files.regular = Match(config, family, FC_WEIGHT_REGULAR);
    if (files.regular.empty()) continue;
    files.bold = Match(config, family, FC_WEIGHT_BOLD);
    break;
  }
  if (files.regular.empty()) files.regular = AnyHangul(config);
  FcConfigDestroy(config);
  return files;
}

}  // namespace backend
