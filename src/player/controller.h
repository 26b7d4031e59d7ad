// The player-phase state machine and the map view's mouse handlers.
#pragma once
#include <cstdint>

extern int16_t ConfirmLatch;  // -1 once a confirm press has been acted on
extern uint8_t TradeMade;     // 1 once an item swap happened during this action
extern int16_t MouseRefX, MouseRefY;  // the cursor where the mouse last moved it, for the next step
// The confirm key came up since the main loop last looked at the keyboard (and did not go
// down again): the press that look finds is already over.
extern bool ConfirmReleased;

void ProcessButton(int16_t key);
// The map menu's "状 況": the chapter and the turn count, until the next button clears them.
void ShowStatus();
// The menu key (the keyboard's application key, a pad's Start) opens the map menu in the map
// state with no unit's range shown, on any cell, as confirm does on an empty one. Opening it
// again while it is open does nothing, so a held key acts once.
void OpenMapMenuByKey();
void MoveCursor(int16_t direction);
// The cell under the cursor changed with no menu or list open, as after a cursor step: the
// message window is emptied and the main loop draws the unit panel for the unit now under it.
void CursorCellChanged();
void NextReadyUnit();
void Picture1_MouseDown(int button, int x, int y);
void Picture1_MouseMove(int button, int x, int y);
void Picture1_MouseUp(int button, int x, int y);
void Picture1_KeyDown(int16_t key);
void Picture1_KeyUp(int16_t key);
void Form_MouseUp(int button, int x, int y);
// The state of this folder back to its start (called by ResetGameState).
void ResetPlayerState();
