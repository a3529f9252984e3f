// Must not compile: tarnivo_game sits below app.
#include "app/app.h"
