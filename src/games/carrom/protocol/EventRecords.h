#pragma once

#include "games/carrom/protocol/BaseModel.h"
#include "session/protocol/DBLogEventData.h"
#include "session/protocol/DeviceEventData.h"
#include "session/protocol/SendOrReceiveMessage.h"
#include "session/protocol/TableEventData.h"

namespace Korvell::Games::Carrom {

// Carrom's records that are the shared shapes over Carrom's BaseModel.
using StartAEventData = Session::TableEventData<BaseModel>;
using TTEEventData = Session::TableEventData<BaseModel>;
using CloseEventData = Session::TableEventData<BaseModel>;
using ReconnectEventData = Session::DeviceEventData<BaseModel>;
using RefreshEventData = Session::DeviceEventData<BaseModel>;
using DBLogEventData = Session::DBLogEventData<BaseModel>;
using SendOrReceiveMessage = Session::SendOrReceiveMessage<BaseModel>;

}  // namespace Korvell::Games::Carrom
