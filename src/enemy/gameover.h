// The game-over screen.
#pragma once

void ShowGameOver();
