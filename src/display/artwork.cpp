// The built-in pictures, compiled from content/art into artwork_data.cpp at build time.
#include "display/artwork.h"

#include "platform/surface.h"

void LoadArtwork() {
  platform::LoadPicture(platform::Surf::Picture2, kTerrainSheet, 160, 96);
  platform::LoadPicture(platform::Surf::Picture4, kUnitSheet, 112, 144);
  platform::LoadPicture(platform::Surf::Picture7, kGameOverPicture, 180, 80);
  platform::LoadPicture(platform::Surf::TitleMasks, kTitleMasks, 125, 30);
}
