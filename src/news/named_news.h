// The news the rules release or look up by id; the content check makes sure each is in the
// catalogue.
#pragma once

#include <array>

namespace manifesto {

// A war operation's announcement is released at once; its follow-up, which completes the
// operation, waits for its own release.
struct OperationNewsIds {
  int announcement;
  int followUp;
};
inline constexpr OperationNewsIds kCoupSucceededNews{-9, 295};
inline constexpr OperationNewsIds kOperationSucceededNews{-10, 297};
inline constexpr OperationNewsIds kCoupFailedNews{-11, 296};
inline constexpr OperationNewsIds kOperationFailedNews{-12, 298};
inline constexpr std::array kOperationAnnouncements{kCoupSucceededNews.announcement, kOperationSucceededNews.announcement,
                                                    kCoupFailedNews.announcement, kOperationFailedNews.announcement};
inline constexpr std::array kOperationFollowUps{kCoupSucceededNews.followUp, kCoupFailedNews.followUp,
                                                kOperationSucceededNews.followUp, kOperationFailedNews.followUp};

// The rare news of a completed nation once kSpecialNewsPerk is bought (Imperialism, Freedom mode).
inline constexpr int kSpecialNews = 269;

}  // namespace manifesto
