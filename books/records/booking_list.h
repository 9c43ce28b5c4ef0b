// The list through which the booking editor moves: the live bookings in the view order, kept in
// "BuchList.TMP" in lines of equal length, so that every move is one read.
//
// Each move answers the record number to show. Behind the last line stands the new booking, whose
// record number is the record count.
#pragma once

#include "books/records/booking_record.h"
#include "frame/store/number_list.h"

namespace kob {

inline constexpr const char* kBookingListFileName = "BuchList.TMP";

// Writes the list anew and stands on the line of `target`, or on the new booking when that is not
// listed. The booking file must be open.
void BuildBookingList(int32_t target);
void DeleteBookingList();

int32_t BookingListLength();
int32_t BookingListLine();  // the one shown
int32_t BookingOnLine(int32_t line);
RecordNumberList BookingListRecords();  // all lines

int32_t MoveToLine(int32_t line);
int32_t MoveToBooking(int32_t record);
int32_t FirstBookingInList();
int32_t LastBookingInList();
int32_t NextBookingInList();
int32_t PreviousBookingInList();
int32_t BookingsPageForward();
int32_t BookingsPageBack();

// The listed bookings, in the list's order, that contain the text and the date of `example`. An
// empty text passes every booking, and so does an empty date or today's.
RecordNumberList SearchBookings(const BookingRecord& example);

}  // namespace kob
