// How often each news record was released over a batch of simulated levels, and why the records
// that never were could not be reached.
#pragma once

#include <cstdio>
#include <map>
#include <span>
#include <string>

namespace manifesto {

struct NewsContent;
struct NewsItem;

class NewsCoverage {
 public:
  void AddLevel(std::span<const int> releasedNewsIds);
  // One line per record in catalogue order, the share released at least once, and a reason for
  // each record never released.
  void Print(const NewsContent& catalogue, std::FILE* out) const;

  bool Released(int newsId) const { return releases_.contains(newsId); }

  // What stands between a record and its release, read from its own conditions.
  static std::string Reason(const NewsItem& item);

 private:
  std::map<int, int> releases_;
  int levels_ = 0;
};

}  // namespace manifesto
