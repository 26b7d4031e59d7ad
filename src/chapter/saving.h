// Saving and loading as the player sees them. The files themselves are the data folder's
// (data/saves.h); here are the answers on the map view and the loading scene: the mosaic, the
// chapter's music and the map drawn anew.
#pragma once

// Writes the state into the file of SaveSlot. A state that cannot be played on (the leader
// fallen, the chapter changing) is not saved: "今はセーブできません。" (the quick-save stays
// silent). An image that would break a rule of the saves is not written either: the old file
// stays, "セーブできませんでした。" is shown and the rule goes to the error output.
void SaveGame();
void QuickSave();
// F2 while saving is not allowed (a unit has been chosen since the turn began): says so.
void RefuseSave();
// Loads the file of SaveSlot and shows the map it holds, or says why it cannot.
void LoadGame();
