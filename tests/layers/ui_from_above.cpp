// Must not compile: tarnivo_ui sits below game.
#include "game/screen.h"
