// The current time from the service's world-time answer, fetched once a run, so that the daily gift
// is judged by a clock the player cannot set.
#pragma once

#include <cstdint>
#include <string>

#include "platform/scene_object.h"

namespace manifesto {

class ServerTimeManager final : public SceneObject {
 public:
  explicit ServerTimeManager(std::string serverUri = {}) : SceneObject("ServerTimeManager"), serverUri(std::move(serverUri)) {}

  static ServerTimeManager* Instance();

  // Address of the time service; its path is "/api/timezone/Europe/Moscow".
  std::string serverUri;
  // Unix seconds; 0 until a request has succeeded.
  std::int32_t ServerTime() const { return serverTime_; }

  // Waits for a connection, asks once and ends; a failure is logged and ServerTime keeps its value.
  Routine SendRequest();

  void Awake() override;

 private:
  std::int32_t serverTime_ = 0;
};

}  // namespace manifesto
