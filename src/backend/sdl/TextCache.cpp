#include "backend/sdl/TextCache.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_ttf.h>

#include "core/Log.h"

namespace backend {
namespace {

// Only the size given at opening; Render sets the real size on the shared fonts before it measures
// or draws.
constexpr int OpenSize = 32;

// The result depends on the order of the calls, so equal values in different style fields do not
// simply cancel out.
uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}

// Must cover the fields that SameStyle compares. A field left out here would give two styles one
// hash, and they would keep pushing each other out of the cache. Outline details count only when
// there is an outline, as in SameStyle.
uint64_t Hash(std::string_view text, const TextStyle& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  h = Mix(h, static_cast<uint64_t>(s.pixelSize));
  h = Mix(h, s.rgb);
  h = Mix(h, (s.bold ? 1u : 0u) | (s.outline ? 2u : 0u) | (static_cast<uint64_t>(s.align) << 2));
  if (s.outline) h = Mix(h, (static_cast<uint64_t>(s.outlineRgb) << 8) | static_cast<uint64_t>(s.outlinePixels));
  h = Mix(h, static_cast<uint64_t>(s.wrapWidth));
  h = Mix(h, static_cast<uint64_t>(s.fitHeight));
  return h;
}

bool SameStyle(const TextStyle& a, const TextStyle& b) {
  return a.pixelSize == b.pixelSize && a.rgb == b.rgb && a.bold == b.bold && a.outline == b.outline &&
         (!a.outline || (a.outlineRgb == b.outlineRgb && a.outlinePixels == b.outlinePixels)) &&
         a.align == b.align && a.wrapWidth == b.wrapWidth && a.fitHeight == b.fitHeight;
}

// Takes red from bits 16 to 23, green from 8 to 15 and blue from the lowest 8: 0xFF8000 becomes
// 255, 128, 0.
SDL_Color ToColor(uint32_t rgb) {
  return {static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
}

}  // namespace

TextCache::TextCache(SDL_Renderer* r, const FontFiles& f, size_t entriesMax, size_t bytesMax, bool keep)
    : renderer(r), files(f), maxEntries(std::max<size_t>(entriesMax, 1)), maxBytes(bytesMax), keepPixels(keep) {
  index.reserve(maxEntries * 2);
  spareNodes.reserve(MaxSpare);
  if (!files.Found()) {
    core::LogError("TextCache():: no font with Latin and Hangul letters was found (install fonts-nanum); texts are not drawn");
    return;
  }
  if (TTF_Init() != 0) {
    core::LogError(std::string("TextCache():: SDL_ttf cannot start: ") + TTF_GetError() + "; texts are not drawn");
    return;
  }
  ttfStarted = true;
  regular = TTF_OpenFont(files.regular.c_str(), OpenSize);
  if (!regular)
    core::LogError("TextCache():: cannot open the font " + files.regular + ": " + TTF_GetError() +
                   "; texts are not drawn");
}

TextCache::~TextCache() {
  Clear();
  for (SizedFont& f : sized) TTF_CloseFont(f.font);
  sized.clear();
  if (regular) TTF_CloseFont(regular);
  regular = nullptr;
  if (ttfStarted) TTF_Quit();
}

void TextCache::Clear() {
  for (auto& e : entries)
    if (e.image.texture) SDL_DestroyTexture(e.image.texture);
  entries.clear();
  spare.clear();
  spareNodes.clear();
  index.clear();
  bytes = spareBytes = 0;
}

TTF_Font* TextCache::Font(bool bold, bool outline, int pixelSize) {
  if (!regular) return nullptr;
  ++fontClock;
  SizedFont* oldest = nullptr;
  for (SizedFont& f : sized) {
    if (f.size == pixelSize && f.bold == bold && f.outline == outline) {
      f.lastUse = fontClock;
      return f.font;
    }
    if (!oldest || f.lastUse < oldest->lastUse) oldest = &f;
  }
  const std::string& path = bold && !files.bold.empty() ? files.bold : files.regular;
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  if (!font) font = TTF_OpenFont(files.regular.c_str(), pixelSize);
  if (!font) return nullptr;
  if (bold && files.bold.empty()) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  if (sized.size() >= MaxSizedFonts && oldest) {
    TTF_CloseFont(oldest->font);
    *oldest = {font, pixelSize, bold, outline, fontClock};
    return font;
  }
  sized.push_back({font, pixelSize, bold, outline, fontClock});
  return font;
}

const TextImage* TextCache::Get(std::string_view text, const TextStyle& style) {
  if (!regular || text.empty() || style.pixelSize < 2) return nullptr;
  laidOut.clear();
  const draw::LaidOut layout = draw::LayOutText(text, style, *this, laidOut);
  return Get(text, style, layout, laidOut.data());
}

const TextImage* TextCache::Get(std::string_view text, const TextStyle& style, const draw::LaidOut& layout,
                                const draw::TextLine* lines) {
  if (!regular || text.empty() || style.pixelSize < 2) return nullptr;
  const uint64_t h = Hash(text, style);
  auto found = index.find(h);
  if (found != index.end()) {
    Entry& e = *found->second;
    if (e.text == text && SameStyle(e.style, style)) {
      entries.splice(entries.begin(), entries, found->second);
      return e.image.texture || e.image.pixels.pixels ? &e.image : nullptr;
    }
    // Two keys with one hash: the newcomer takes the place.
    bytes -= e.bytes;
    if (e.image.texture) SDL_DestroyTexture(e.image.texture);
    entries.erase(found->second);
    index.erase(found);
  }
  // A text let go lately lends its storage, so a changing number costs no allocation.
  if (spare.empty()) {
    entries.emplace_front();
  } else {
    spareBytes -= spare.front().bytes;
    entries.splice(entries.begin(), spare, spare.begin());
  }
  Entry& e = entries.front();
  bytes -= e.bytes;
  e.hash = h;
  e.text.assign(text.data(), text.size());
  e.style = style;
  Render(text, style, layout, lines, e);
  ++renders;
  e.bytes = keepPixels ? e.store.Bytes() : static_cast<size_t>(e.image.width) * static_cast<size_t>(e.image.height) * 4;
  bytes += e.bytes;
  if (spareNodes.empty()) {
    index[h] = entries.begin();
  } else {
    auto node = std::move(spareNodes.back());
    spareNodes.pop_back();
    node.key() = h;
    node.mapped() = entries.begin();
    index.insert(std::move(node));
  }
  Evict();
  return e.image.texture || e.image.pixels.pixels ? &entries.front().image : nullptr;
}

// While held, the cache may grow past its bounds and no image is evicted for space; letting go
// trims it at once. A hash collision in Get or a Clear still removes entries.
void TextCache::HoldEviction(bool hold) {
  held = hold;
  if (!held) Evict();
}

void TextCache::Evict() {
  if (held) return;
  // A thirty-second of the bound keeps the storage of a few texts let go, for the next ones
  // rendered; the texts kept take the rest. The newest entry always stays, even when it alone
  // passes.
  const size_t spareBound = maxBytes / 32, liveBound = maxBytes - spareBound;
  while (entries.size() > 1 && (entries.size() > maxEntries || bytes - spareBytes > liveBound)) {
    Entry& last = entries.back();
    if (last.image.texture) SDL_DestroyTexture(last.image.texture);
    last.image = {};
    auto node = index.extract(last.hash);
    if (spare.size() < MaxSpare && last.bytes <= spareBound) {
      if (!node.empty()) spareNodes.push_back(std::move(node));
      spareBytes += last.bytes;
      spare.splice(spare.begin(), entries, std::prev(entries.end()));
    } else {
      bytes -= last.bytes;
      entries.pop_back();
    }
  }
  while (!spare.empty() && (spareBytes > spareBound || bytes > maxBytes)) {
    spareBytes -= spare.back().bytes;
    bytes -= spare.back().bytes;
    spare.pop_back();
  }
  while (spareNodes.size() > spare.size()) spareNodes.pop_back();
}

const char* TextCache::Terminated(std::string_view text) {
  run.assign(text.data(), text.size());
  return run.c_str();
}

int TextCache::LineSkip(int pixelSize, bool bold) {
  TTF_Font* font = Font(bold, false, pixelSize);
  return font ? TTF_FontLineSkip(font) : 0;
}

int TextCache::Width(std::string_view text, int pixelSize, bool bold) {
  TTF_Font* font = text.empty() ? nullptr : Font(bold, false, pixelSize);
  if (!font) return 0;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, Terminated(text), &w, &h) != 0) return 0;
  return w;
}

bool TextCache::Render(std::string_view text, const TextStyle& style, const draw::LaidOut& layout,
                       const draw::TextLine* lines, Entry& entry) {
  TextImage& out = entry.image;
  out = {};
  const int size = layout.pixelSize, lineSkip = layout.lineSkip, blockWidth = layout.width;
  TTF_Font* fill = Font(style.bold, false, size);
  TTF_Font* edge = style.outline ? Font(style.bold, true, size) : nullptr;
  if (!fill) return false;
  const int pad = edge ? std::max(1, style.outlinePixels) : 0;
  if (edge && TTF_GetFontOutline(edge) != pad) TTF_SetFontOutline(edge, pad);
  if (blockWidth <= 0) return false;
  const int w = blockWidth + 2 * pad;
  const int h = layout.Height() + 2 * pad;
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!canvas) return false;
  SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 0, 0, 0, 0));

  for (uint32_t i = 0; i < layout.lineCount; ++i) {
    const draw::TextLine& line = lines[layout.firstLine + i];
    if (line.length == 0) continue;
    const char* chars = Terminated(text.substr(line.begin, line.length));
    int x = 0;
    if (style.align == TextStyle::Align::Center) x = (blockWidth - line.width) / 2;
    else if (style.align == TextStyle::Align::Right) x = blockWidth - line.width;
    const int y = static_cast<int>(i) * lineSkip;
    if (edge) {
      if (SDL_Surface* s = TTF_RenderUTF8_Blended(edge, chars, ToColor(style.outlineRgb))) {
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_Rect at{x, y, s->w, s->h};
        SDL_BlitSurface(s, nullptr, canvas, &at);
        SDL_FreeSurface(s);
      }
    }
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(fill, chars, ToColor(style.rgb))) {
      SDL_SetSurfaceBlendMode(s, edge ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      SDL_Rect at{x + pad, y + pad, s->w, s->h};
      SDL_BlitSurface(s, nullptr, canvas, &at);
      SDL_FreeSurface(s);
    }
  }
  if (keepPixels) {
    entry.store.Set(static_cast<const uint32_t*>(canvas->pixels), w, h, canvas->pitch / 4);
    SDL_FreeSurface(canvas);
    out.pixels = entry.store.Image();
  } else {
    out.texture = SDL_CreateTextureFromSurface(renderer, canvas);
    SDL_FreeSurface(canvas);
    if (!out.texture) return false;
    SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
  }
  out.width = w;
  out.height = h;
  out.pad = pad;
  out.pixelSize = size;
  return true;
}

}  // namespace backend
