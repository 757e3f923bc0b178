// The player's choice of which released news open their pausing popup.
#pragma once

namespace manifesto {

class Preferences;
struct NewsItem;

enum class NewsPopupChoice { All = 0, Important = 1, None = 2 };
inline constexpr int kNewsPopupChoiceCount = 3;

// The stored choice ("NewsPopups"); a value outside the list is logged and reads as All.
NewsPopupChoice StoredNewsPopupChoice(const Preferences& preferences);
void StoreNewsPopupChoice(Preferences& preferences, NewsPopupChoice choice);
// Whether an announced news (one the level already judged worth a popup) opens it under the
// choice: Important keeps the news of the categories marked important.
bool OpensNewsPopup(NewsPopupChoice choice, const NewsItem& news);

}  // namespace manifesto
