// The whole map shrunk into the map view.
#pragma once

void Mzen_Click();
