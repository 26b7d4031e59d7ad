// Window layout, the map controls as a group, colour schemes, transitions, number printer.
#pragma once
#include <cstdint>
#include <string>

#include "platform/platform.h"

extern platform::Surf TextDC;  // surface of the right-aligned number printer
extern uint32_t Picture5FillColor;  // frame colour of the message window, set by the colour scheme

void LayoutMainWindow();       // every control at its place and font
void CaptionMainWindow();      // the fixed captions of the controls, in the language shown
// The main window and its controls as the platform builds them, hidden until shown.
platform::WindowForm MainWindowForm();
void ApplyColorScheme();
void Label11_Click();
void Label3_Click();           // toggles the cursor frame colour
// Gives the cursor frame its look: red, or the window colour once Label3 hid it; red between
// a dark and a light line with the colour-vision marks on.
void ShowCursorFrame();
void Label6_Click();           // statistics in the window caption
void SetMapControls(uint8_t mode, int16_t show);
void MosaicTransition(uint8_t mode);
// The map view's big texts (saved, loading, chapter titles): white bold Mincho 36 at (x, y).
void PrintOnMapView(int x, int y, const std::string& text);
// The same, centred across the map view (from its left edge when it is wider).
void PrintCentredOnMapView(int y, const std::string& text);
// Messages the player must read ("SAVEしました。" and the like) stand on the map view until
// the map is drawn again for the next key, or go by themselves after kMapNoticeMs.
constexpr int32_t kMapNoticeMs = 1500;
// Prints a notice in the map view's big text at (x, y), centred across the view when x < 0,
// and puts it on the screen. Before the main window is shown the notice waits for the map
// (a view nobody sees yet would open on it over black): ShowWaitingMapNotice prints it then.
// A detail, when given, stands below it in smaller text (only with the main window shown).
void ShowMapNotice(int x, int y, const std::string& text, const std::string& detail = "");
void ShowWaitingMapNotice();
// Called by the main loop once per pass: a notice whose time is over goes.
void ExpireMapNotice();
// The map view was drawn anew: a notice there has gone with it.
void ForgetMapNotice();
bool MapNoticeShown();  // a notice stands on the map view
void Text(int16_t x, int16_t y, const std::string& value);
void Text(int16_t x, int16_t y, long value);
// The state of this folder back to its start (called by ResetGameState).
void ResetDisplayState();
