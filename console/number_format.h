// Numbers on screen and in reports: a value that rounds to zero at the
// precision it is printed with is printed as zero, never as "-0.0" (a
// shift with equal start and end minutes leaves a tiny negative residue
// in the fixed order its length is formed in). Every other value passes
// unchanged.
#pragma once

// value, or exactly 0.0 when |value| would print as zero with this many
// decimals.
double printable(double value, int decimals);
