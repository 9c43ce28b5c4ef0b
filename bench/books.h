// The books that the benchmark measures: one client with a chart of 60 accounts and a year of
// bookings, and the same bookings once more as the yardstick's journal and as a dBase table to
// import.
#pragma once

#include <filesystem>

namespace kob {

// The program directory, with the built programs and shipped files, below `home`.
std::filesystem::path ProgramDirIn(const std::filesystem::path& home);
std::filesystem::path ClientDirIn(const std::filesystem::path& home);

// Writes the program directory, its client, the chart and the bookings.
void PutBooks(const std::filesystem::path& home, int bookings);

// The same bookings in the plain-text journal of the yardstick.
void PutJournal(const std::filesystem::path& file, int bookings);

// As many rows of account number and text as there are bookings.
void PutDbaseTable(const std::filesystem::path& file, int rows);

}  // namespace kob
