#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Stub until written."""
import sys
open(sys.argv[2], "w").write("")
