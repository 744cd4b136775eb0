#pragma once
#include <vector>
#include "b/Low.h"
