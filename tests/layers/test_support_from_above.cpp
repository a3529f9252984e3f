// Must not compile: tarnivo_test_support sits below app.
#include "app/app.h"
