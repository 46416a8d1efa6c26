// The bytes of a password file as the password utility writes it: each
// character plus the scramble offset (mod 256), the offset as terminator,
// then a zero byte.
#pragma once

#include <string>

std::string passwordFileBytes(const std::string& password, int offset);
