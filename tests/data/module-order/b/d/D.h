#pragma once
#include "b/c/C.h"
