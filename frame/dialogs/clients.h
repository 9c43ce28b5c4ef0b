// Managing the clients, and switching from one to another.
#pragma once

namespace kob {

// Ends only with a live client current, and switches to it.
void ClientDialog();

// Makes the client of gClientNumber current: its record, directory, settings and logo, and the main
// window's title. False when there is no such client.
bool SwitchToClient();

void ClientList();

}  // namespace kob
