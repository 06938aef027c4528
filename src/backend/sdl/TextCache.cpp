#include "backend/sdl/TextCache.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_ttf.h>

#include "core/Log.h"
#include "engine/Text.h"

namespace backend {
namespace {

constexpr int OpenSize = 32;

uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}

uint64_t Hash(std::string_view text, const TextStyle& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  h = Mix(h, static_cast<uint64_t>(s.pixelSize));
  h = Mix(h, s.rgb);
  h = Mix(h, (s.bold ? 1u : 0u) | (s.outline ? 2u : 0u) | (static_cast<uint64_t>(s.align) << 2));
  if (s.outline) h = Mix(h, (static_cast<uint64_t>(s.outlineRgb) << 8) | static_cast<uint64_t>(s.outlinePixels));
  h = Mix(h, static_cast<uint64_t>(s.wrapWidth));
  h = Mix(h, static_cast<uint64_t>(s.fitHeight));
  h = Mix(h, static_cast<uint64_t>(s.fitWidth));
  h = Mix(h, static_cast<uint64_t>(s.minPixelSize));
  return h;
}

bool SameStyle(const TextStyle& a, const TextStyle& b) {
  return a.pixelSize == b.pixelSize && a.rgb == b.rgb && a.bold == b.bold && a.outline == b.outline &&
         (!a.outline || (a.outlineRgb == b.outlineRgb && a.outlinePixels == b.outlinePixels)) &&
         a.align == b.align && a.wrapWidth == b.wrapWidth && a.fitHeight == b.fitHeight &&
         a.fitWidth == b.fitWidth && a.minPixelSize == b.minPixelSize;
}

SDL_Color ToColor(uint32_t rgb) {
  return {static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
}

int Width(TTF_Font* font, const std::string& s) {
  int w = 0, h = 0;
  if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

size_t CodePointLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* r, const FontFiles& f, size_t entriesMax, size_t bytesMax, bool keep)
    : renderer(r), files(f), maxEntries(std::max<size_t>(entriesMax, 1)), maxBytes(bytesMax), keepPixels(keep) {
  index.reserve(maxEntries * 2);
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
  fonts[0][0] = regular;
}

TextCache::~TextCache() {
  Clear();
  for (auto& row : fonts)
    for (TTF_Font*& font : row)
      if (font) {
        TTF_CloseFont(font);
        font = nullptr;
      }
  if (ttfStarted) TTF_Quit();
}

void TextCache::Clear() {
  for (auto& e : entries)
    if (e.image.texture) SDL_DestroyTexture(e.image.texture);
  entries.clear();
  index.clear();
  bytes = 0;
}

TTF_Font* TextCache::Font(bool bold, bool outline) {
  if (!regular) return nullptr;
  TTF_Font*& font = fonts[bold ? 1 : 0][outline ? 1 : 0];
  if (!font) {
    const std::string& path = bold && !files.bold.empty() ? files.bold : files.regular;
    font = TTF_OpenFont(path.c_str(), OpenSize);
    if (!font) font = TTF_OpenFont(files.regular.c_str(), OpenSize);
    if (!font) return nullptr;
    if (bold && files.bold.empty()) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  }
  return font;
}

const TextImage* TextCache::Get(std::string_view text, const TextStyle& style) {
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
  entries.emplace_front();
  Entry& e = entries.front();
  e.hash = h;
  e.text.assign(text.data(), text.size());
  e.style = style;
  Render(text, style, e);
  ++renders;
  e.bytes = static_cast<size_t>(e.image.width) * static_cast<size_t>(e.image.height) * 4;
  bytes += e.bytes;
  index[h] = entries.begin();
  Evict();
  return e.image.texture || e.image.pixels.pixels ? &entries.front().image : nullptr;
}

void TextCache::HoldEviction(bool hold) {
  held = hold;
  if (!held) Evict();
}

void TextCache::Evict() {
  if (held) return;
  // The newest entry always stays, even when it alone passes the byte bound.
  while (entries.size() > 1 && (entries.size() > maxEntries || bytes > maxBytes)) {
    Entry& last = entries.back();
    bytes -= last.bytes;
    if (last.image.texture) SDL_DestroyTexture(last.image.texture);
    index.erase(last.hash);
    entries.pop_back();
  }
}

void TextCache::Layout(TTF_Font* font, std::string_view text, int wrapWidth, std::vector<std::string>& lines) const {
  lines.clear();
  size_t start = 0;
  while (start <= text.size()) {
    const size_t nl = text.find('\n', start);
    std::string_view paragraph = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    if (wrapWidth <= 0) {
      lines.emplace_back(paragraph);
    } else {
      std::string line;
      size_t pos = 0;
      while (pos < paragraph.size()) {
        size_t end = paragraph.find(' ', pos);
        if (end == std::string_view::npos) end = paragraph.size();
        const std::string word(paragraph.substr(pos, end - pos));
        const std::string joined = line.empty() ? word : line + " " + word;
        if (line.empty() || Width(font, joined) <= wrapWidth) {
          line = joined;
        } else {
          lines.push_back(line);
          line = word;
        }
        // A word wider than the whole line breaks between its letters.
        while (Width(font, line) > wrapWidth) {
          size_t cut = 0, next = 0;
          while (next < line.size()) {
            const size_t len = CodePointLength(static_cast<unsigned char>(line[next]));
            if (cut > 0 && Width(font, line.substr(0, next + len)) > wrapWidth) break;
            next += len;
            cut = next;
          }
          if (cut >= line.size()) break;
          lines.push_back(line.substr(0, cut));
          line.erase(0, cut);
        }
        pos = end + 1;
      }
      lines.push_back(line);
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
}

bool TextCache::Render(std::string_view text, const TextStyle& style, Entry& entry) {
  TextImage& out = entry.image;
  out = {};
  TTF_Font* fill = Font(style.bold, false);
  TTF_Font* edge = style.outline ? Font(style.bold, true) : nullptr;
  if (!fill) return false;
  const int pad = edge ? std::max(1, style.outlinePixels) : 0;

  // Best fit: the lines fit the height (and the width, for a text that does not wrap), never
  // below the floor; at the floor a text that still passes its width is drawn at that size and
  // cut by the renderer.
  const int floor = std::max(1, std::min(style.minPixelSize, style.pixelSize));
  std::vector<std::string> lines;
  int lineSkip = 0;
  const int size = engine::Text::FitSize(style.pixelSize, floor, [&](int candidate) {
    TTF_SetFontSize(fill, candidate);
    lineSkip = TTF_FontLineSkip(fill);
    Layout(fill, text, style.wrapWidth, lines);
    if (style.fitHeight > 0 && lineSkip * static_cast<int>(lines.size()) > style.fitHeight) return false;
    if (style.fitWidth > 0)
      for (const std::string& line : lines)
        if (Width(fill, line) > style.fitWidth) return false;
    return true;
  });
  if (edge) {
    TTF_SetFontSize(edge, size);
    TTF_SetFontOutline(edge, pad);
  }

  std::vector<int> widths(lines.size(), 0);
  int blockWidth = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    widths[i] = Width(fill, lines[i]);
    blockWidth = std::max(blockWidth, widths[i]);
  }
  if (blockWidth == 0) return false;
  const int w = blockWidth + 2 * pad;
  const int h = lineSkip * static_cast<int>(lines.size()) + 2 * pad;
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!canvas) return false;
  SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 0, 0, 0, 0));

  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    int x = 0;
    if (style.align == TextStyle::Align::Center) x = (blockWidth - widths[i]) / 2;
    else if (style.align == TextStyle::Align::Right) x = blockWidth - widths[i];
    const int y = static_cast<int>(i) * lineSkip;
    if (edge) {
      if (SDL_Surface* s = TTF_RenderUTF8_Blended(edge, lines[i].c_str(), ToColor(style.outlineRgb))) {
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_Rect at{x, y, s->w, s->h};
        SDL_BlitSurface(s, nullptr, canvas, &at);
        SDL_FreeSurface(s);
      }
    }
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(fill, lines[i].c_str(), ToColor(style.rgb))) {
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
  out.lines = static_cast<int>(lines.size());
  return true;
}

}  // namespace backend
