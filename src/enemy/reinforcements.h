// The fixed reinforcement table of the campaign.
#pragma once
#include <cstdint>

struct ReinforcementArrival {
  uint8_t unit, x, y;
};

struct ReinforcementRow {
  uint8_t chapter;
  int16_t turn;
  uint8_t viewUnit;                   // the view is centred on it after the group arrives
  ReinforcementArrival arrivals[6];   // in arrival order; unit 0 ends the list
};

// The group of (chapter, turn), or nullptr when nobody arrives then.
const ReinforcementRow* FindReinforcements(int chapter, int turn);
// The whole table (for the content checks).
const ReinforcementRow* AllReinforcements(int& count);
