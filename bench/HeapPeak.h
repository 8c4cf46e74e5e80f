// Peak heap taken between the two calls, in bytes, relative to the start
// (blocks freed in between lower it; 0 where it cannot be counted).
#pragma once

void HeapPeakStart();
long long HeapPeakStop();
