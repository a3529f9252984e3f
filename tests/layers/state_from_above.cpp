// Must not compile: tarnivo_state sits below ui.
#include "ui/form.h"
