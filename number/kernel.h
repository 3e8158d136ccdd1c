// The kernel moved to kernel/; this name stays while code written against it is merged.
#pragma once

#include "kernel/nat.h"
