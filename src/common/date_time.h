#pragma once
// A moment of the local calendar, as the program's clock gives it.
namespace common {

struct DateTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int weekday = 6;  // Monday 1 … Sunday 7
};

}  // namespace common
