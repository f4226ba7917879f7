#pragma once
// The shared run-time library: every service in one include (see docs/sulrun.md).
#include "platform/sulrun/amounts.h"
#include "platform/sulrun/classifiers.h"
#include "platform/sulrun/codepage.h"
#include "platform/sulrun/config.h"
#include "platform/sulrun/filter.h"
#include "platform/sulrun/marks.h"
#include "platform/sulrun/messages.h"
#include "platform/sulrun/rights.h"
#include "platform/sulrun/sql.h"
#include "platform/sulrun/text.h"
#include "platform/sulrun/variants.h"
#include "platform/sulrun/words.h"
