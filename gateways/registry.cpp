#include "gateways/registry.h"

#include "gateways/adam/adamtype.h"
#include "gateways/algorexprn/algorexprntype.h"
#include "gateways/algorinet_esser/algorinettype.h"
#include "gateways/algorinet_esser/essertype.h"
#include "gateways/atersa/atersatype.h"
#include "gateways/bacnet/bacnettype.h"
#include "gateways/cerberus/cerberustype.h"
#include "gateways/dali/dalitype.h"
#include "gateways/degd/degdtype.h"
#include "gateways/edp/edptype.h"
#include "gateways/evse/evsegetype.h"
#include "gateways/fc330a/fc330atype.h"
#include "gateways/fidelio/fideliotype.h"
#include "gateways/firepanels/kilsentype.h"
#include "gateways/firepanels/notifierid3000type.h"
#include "gateways/firepanels/siatype.h"
#include "gateways/firepanels/zitonzp3type.h"
#include "gateways/iec/iectype.h"
#include "gateways/knx/knxtype.h"
#include "gateways/lg_panasonic/lgetype.h"
#include "gateways/lg_panasonic/panasonictype.h"
#include "gateways/lon/lontype.h"
#include "gateways/mbus/mbustype.h"
#include "gateways/mitsubishi/mhitype.h"
#include "gateways/mitsubishi/mitsubishig50type.h"
#include "gateways/modbus/fourslavetype.h"
#include "gateways/modbus/modbustcprtutype.h"
#include "gateways/samsung/samnasatype.h"
#include "gateways/samsung/samsungtype.h"

namespace orv::gw {

shell::GatewayTypeTable gatewayTypes()
{
    // In protocol order; each type's folder fills its own row.
    return shell::GatewayTypeTable({
        modbus::modbusTcpRtuType(),
        fidelio::fidelioType(),
        cerberus::cerberusType(),
        mbus::mbusType(),
        firepanels::kilsenType(),
        algorinet_esser::esserType(),
        algorinet_esser::algorinetType(),
        firepanels::notifierId3000Type(),
        bacnet::bacnetType(),
        mitsubishi::mitsubishiG50Type(),
        knx::knxType(),
        firepanels::siaType(),
        firepanels::zitonZp3Type(),
        fc330a::fc330aType(),
        lon::lonType(),
        algorexprn::algorexPrnType(),
        degd::degdType(),
        adam::adamType(),
        iec::iecType(),
        samsung::samsungType(),
        modbus::fourSlaveType(),
        dali::daliType(),
        atersa::atersaType(),
        mitsubishi::mhiType(),
        evse::evsegeType(),
        edp::edpType(),
        lg_panasonic::panasonicType(),
        samsung::samNasaType(),
        lg_panasonic::lgeType(),
    });
}

} // namespace orv::gw
