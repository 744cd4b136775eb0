#pragma once
#include "a/High.h"
