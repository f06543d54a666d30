#pragma once

// The record sits in core/records, below every subsystem that reads it; this name still serves
// the report folders' includes.
#include "core/records/purchase_parts.h"
