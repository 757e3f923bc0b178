// Least-recently-used cache of rendered text lines and icon glyphs, so steady text is rendered once.
#pragma once

#include <algorithm>
#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "platform/renderer.h"

namespace manifesto {

class TextTextureCache {
 public:
  struct Entry {
    FontKind font;
    int pixelSize;
    std::string text;
    SDL_Texture* texture;  // null when the text could not be rendered; kept so the failure is logged once
    SDL_Rect source;       // the part of the texture to draw
  };

  explicit TextTextureCache(std::size_t capacity);
  ~TextTextureCache() { Clear(); }
  TextTextureCache(const TextTextureCache&) = delete;
  TextTextureCache& operator=(const TextTextureCache&) = delete;

  // Marks a hit as the most recently used; finding allocates nothing.
  const Entry* Find(FontKind font, int pixelSize, std::string_view text);
  // Takes ownership of the texture and replaces an entry of the same key; destroys the least
  // recently used entry beyond the capacity. Allocates nothing but for a text longer than any its
  // recycled entry held: entries and index nodes are made up front and reused.
  const Entry& Insert(FontKind font, int pixelSize, std::string_view text, SDL_Texture* texture, SDL_Rect source);
  void Clear();
  std::size_t Size() const { return entries_.size(); }

 private:
  struct Key {
    FontKind font;
    int pixelSize;
    std::string_view text;  // points into the entry's own string, which a list node never moves
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };

  void Erase(std::list<Entry>::iterator entry);

  using Index = std::unordered_map<Key, std::list<Entry>::iterator, KeyHash>;

  std::size_t capacity_;
  std::list<Entry> entries_;  // most recently used first
  Index index_;
  // Unused entries and index nodes, capacity of each in all.
  std::list<Entry> spareEntries_;
  std::vector<Index::node_type> spareNodes_;
};

}  // namespace manifesto
