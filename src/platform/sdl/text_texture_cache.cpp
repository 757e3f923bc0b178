// Least-recently-used cache of rendered text lines and icon glyphs, so steady text is rendered once.
#include "platform/sdl/text_texture_cache.h"

#include <functional>
#include <iterator>

namespace manifesto {

// Keeps rendered lines and glyphs in entries_, most recently used first, with index_ leading from
// font, size and text to the list position. Find moves a hit to the front, and Insert evicts from
// the back when full. List entries and map nodes are made up front and move between live and spare
// containers. The cache destroys the textures given to it.
std::size_t TextTextureCache::KeyHash::operator()(const Key& key) const {
  const std::size_t style = static_cast<std::size_t>(key.pixelSize) * 4 + static_cast<std::size_t>(key.font);
  return std::hash<std::string_view>{}(key.text) ^ (style * 0x9E3779B97F4A7C15ull);
}

// At least one entry, so that Insert has something to reuse.
TextTextureCache::TextTextureCache(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {
  spareEntries_.resize(capacity_);
  index_.reserve(capacity_);
  spareNodes_.reserve(capacity_);
  // Nodes come only out of a map: each is made under a placeholder key and taken out at once.
  while (spareNodes_.size() < capacity_) {
    const auto made = index_.emplace(Key{FontKind{}, -1, {}}, spareEntries_.end()).first;
    // Left in the map, the placeholder would block the next emplace as a duplicate.
    spareNodes_.push_back(index_.extract(made));
  }
}

const TextTextureCache::Entry* TextTextureCache::Find(FontKind font, int pixelSize, std::string_view text) {
  const auto found = index_.find(Key{font, pixelSize, text});
  if (found == index_.end()) return nullptr;
  // Splicing relinks the element, so the iterators in index_ stay valid.
  entries_.splice(entries_.begin(), entries_, found->second);
  return &*found->second;
}

const TextTextureCache::Entry& TextTextureCache::Insert(FontKind font, int pixelSize, std::string_view text,
                                                        SDL_Texture* texture, SDL_Rect source) {
  if (const auto known = index_.find(Key{font, pixelSize, text}); known != index_.end()) Erase(known->second);
  // Afterwards at least one spare entry and node exist.
  if (entries_.size() >= capacity_) Erase(std::prev(entries_.end()));
  entries_.splice(entries_.begin(), spareEntries_, spareEntries_.begin());
  Entry& entry = entries_.front();
  entry.font = font;
  entry.pixelSize = pixelSize;
  entry.text.assign(text);
  entry.texture = texture;
  entry.source = source;
  Index::node_type node = std::move(spareNodes_.back());
  spareNodes_.pop_back();
  // Built from the entry's own text, which outlasts the caller's.
  node.key() = Key{font, pixelSize, entry.text};
  node.mapped() = entries_.begin();
  index_.insert(std::move(node));
  return entry;
}

void TextTextureCache::Erase(std::list<Entry>::iterator entry) {
  // Extracted while the entry still holds the text of its key.
  spareNodes_.push_back(index_.extract(Key{entry->font, entry->pixelSize, entry->text}));
  if (entry->texture) SDL_DestroyTexture(entry->texture);
  entry->texture = nullptr;
  spareEntries_.splice(spareEntries_.begin(), entries_, entry);
}

void TextTextureCache::Clear() {
  while (!entries_.empty()) Erase(entries_.begin());
}

}  // namespace manifesto
