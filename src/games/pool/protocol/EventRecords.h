#pragma once

#include "games/pool/protocol/BaseModel.h"
#include "session/protocol/DBLogEventData.h"
#include "session/protocol/DeviceEventData.h"
#include "session/protocol/TableEventData.h"

namespace Korvell::Games::Pool {

// Pool's records that are the shared shapes over Pool's BaseModel.
using ConnectAckData = Session::TableEventData<BaseModel>;
using PsEventData = Session::TableEventData<BaseModel>;
using StartAEventData = Session::TableEventData<BaseModel>;
using TTEEventData = Session::TableEventData<BaseModel>;
using CloseEventData = Session::TableEventData<BaseModel>;
using ReconnectEventData = Session::DeviceEventData<BaseModel>;
using RefreshEventData = Session::DeviceEventData<BaseModel>;
using DBLogEventData = Session::DBLogEventData<BaseModel>;

}  // namespace Korvell::Games::Pool
