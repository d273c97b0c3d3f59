// What runs when one of the main window's timers fires.
#pragma once

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

class TimerDispatch : public TimerHandlers {
 public:
  explicit TimerDispatch(gameState& gs, Host* host = nullptr) : gs_(gs), host_(host) {}
  void setHost(Host* host) { host_ = host; }
  void onTimer(TimerId id) override;

 private:
  gameState& gs_;
  Host* host_;
};

}  // namespace volcane
