// The text texture cache: least recently used entries make way, a key is replaced in place, and
// its recycled entries and index nodes keep new texts from allocating (the test support's
// allocation counter counts them).
#include "platform/sdl/text_texture_cache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "support/allocation_counter.h"

namespace manifesto {
namespace {

constexpr int kSize = 16;

// Textures are left out: the cache only destroys what it is given.
const TextTextureCache::Entry& Put(TextTextureCache& cache, const std::string& text, int width = 1) {
  return cache.Insert(FontKind::Text, kSize, text, nullptr, SDL_Rect{0, 0, width, 1});
}

TEST(TextTextureCacheTest, TheLeastRecentlyUsedEntryMakesWay) {
  TextTextureCache cache(2);
  Put(cache, "first");
  Put(cache, "second");
  ASSERT_NE(cache.Find(FontKind::Text, kSize, "first"), nullptr);  // now the most recent
  Put(cache, "third");
  EXPECT_EQ(cache.Size(), 2u);
  EXPECT_EQ(cache.Find(FontKind::Text, kSize, "second"), nullptr);
  ASSERT_NE(cache.Find(FontKind::Text, kSize, "first"), nullptr);
  const TextTextureCache::Entry* third = cache.Find(FontKind::Text, kSize, "third");
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->text, "third");
  EXPECT_EQ(cache.Find(FontKind::Bold, kSize, "third"), nullptr) << "the font is part of the key";
}

TEST(TextTextureCacheTest, TheSameKeyIsReplaced) {
  TextTextureCache cache(4);
  Put(cache, "value", 1);
  Put(cache, "value", 7);
  EXPECT_EQ(cache.Size(), 1u);
  EXPECT_EQ(cache.Find(FontKind::Text, kSize, "value")->source.w, 7);
}

TEST(TextTextureCacheTest, NewTextsDoNotAllocate) {
  TextTextureCache cache(8);
  std::string text;
  const std::uint64_t before = HeapAllocations();
  for (int value = 0; value < 100; ++value) {
    text.assign("value ");
    text += static_cast<char>('0' + value % 10);
    text += static_cast<char>('0' + value / 10);
    Put(cache, text);
  }
  EXPECT_EQ(HeapAllocations() - before, 0u);
  EXPECT_EQ(cache.Size(), 8u);
  EXPECT_NE(cache.Find(FontKind::Text, kSize, "value 99"), nullptr);
  EXPECT_EQ(cache.Find(FontKind::Text, kSize, "value 09"), nullptr);
}

}  // namespace
}  // namespace manifesto
