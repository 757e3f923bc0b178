// A server-sent-events stream of one node's child changes, resumable from the last event id.
#pragma once

#include "server/service_core.h"

#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>

#include <array>
#include <memory>
#include <optional>

namespace manifesto::server {

class EventStreamSession final : public Session,
                                 public ChangeListener,
                                 public std::enable_shared_from_this<EventStreamSession> {
 public:
  EventStreamSession(boost::beast::tcp_stream stream, ServiceCore& core, NodeKey node);
  ~EventStreamSession() override;

  // Sends the header, then every change after `lastEventId` (or from now on without one).
  void Begin(std::optional<std::int64_t> lastEventId);
  void Shutdown() override;
  void OnNodeChanged() override;

 private:
  void Pump();
  void Fetch();
  void WatchPeer();
  void ArmKeepAlive();
  void Close();

  boost::beast::tcp_stream stream_;
  ServiceCore& core_;
  NodeKey node_;
  std::string nodeName_;
  boost::asio::steady_timer keepAlive_;
  std::int64_t lastSeq_ = 0;
  std::string outgoing_;
  std::string writing_;
  std::array<char, 256> discard_{};
  bool busy_ = false;
  bool changed_ = false;
  bool closing_ = false;
  bool closed_ = false;
};

}  // namespace manifesto::server
