// Least-recently-used cache of rendered text lines and icon glyphs, so steady text is rendered once.
#include "platform/sdl/text_texture_cache.h"

#include <functional>
#include <iterator>

namespace manifesto {

std::size_t TextTextureCache::KeyHash::operator()(const Key& key) const {
  const std::size_t style = static_cast<std::size_t>(key.pixelSize) * 4 + static_cast<std::size_t>(key.font);
  return std::hash<std::string_view>{}(key.text) ^ (style * 0x9E3779B97F4A7C15ull);
}

const TextTextureCache::Entry* TextTextureCache::Find(FontKind font, int pixelSize, std::string_view text) {
  const auto found = index_.find(Key{font, pixelSize, text});
  if (found == index_.end()) return nullptr;
  entries_.splice(entries_.begin(), entries_, found->second);
  return &*found->second;
}

const TextTextureCache::Entry& TextTextureCache::Insert(FontKind font, int pixelSize, std::string_view text,
                                                        SDL_Texture* texture, SDL_Rect source) {
  if (const auto known = index_.find(Key{font, pixelSize, text}); known != index_.end()) Erase(known->second);
  entries_.push_front(Entry{font, pixelSize, std::string(text), texture, source});
  const Entry& entry = entries_.front();
  index_.emplace(Key{font, pixelSize, entry.text}, entries_.begin());
  while (entries_.size() > capacity_) Erase(std::prev(entries_.end()));
  return entry;
}

void TextTextureCache::Erase(std::list<Entry>::iterator entry) {
  index_.erase(Key{entry->font, entry->pixelSize, entry->text});
  if (entry->texture) SDL_DestroyTexture(entry->texture);
  entries_.erase(entry);
}

void TextTextureCache::Clear() {
  for (const Entry& entry : entries_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  index_.clear();
  entries_.clear();
}

}  // namespace manifesto
