/*
 * Builds each form's Modbus parameters from the shared air-conditioning table once, on the first
 * call, and then returns the same static object every time.
 */
#include "gateways/common/samsungparams.h"

#include "gateways/common/modbussets.h"

namespace orv::gw {

const ModbusSideParams& samsungParams()
{
    static const ModbusSideParams params = airConditioningParams(AirConditioning::Samsung);
    return params;
}

const ModbusSideParams& samNasaParams()
{
    static const ModbusSideParams params = airConditioningParams(AirConditioning::SamNasa);
    return params;
}

} // namespace orv::gw
