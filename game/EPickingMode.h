#pragma once

// What a tapped sound object plays.
enum class EPickingMode { Orquestra = 0, Normal = 1, Record = 2, Playback = 3 };
