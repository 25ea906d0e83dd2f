// What the tests send to and hear from a unit.
#include "support/unit_replies.h"

namespace support {

// The body goes in as it is: frame("CTR1") gives "PWD:qbxt,CTR1%". A "%" inside it would end the
// frame early for PtyPair::receiveFrame.
QByteArray frame(const QByteArray &body, const QByteArray &password) {
    return "PWD:" + password + "," + body + "%";
}

const QByteArray FactoryParameter1 =
    "SN:001,TIM:06/11/02 17:20;F1:,05;F2:,05;C1:NUL,0;C2:NUL,0;C3:NUL,0;C4:NUL,0";
// The pieces are joined with nothing between them, so each must bring its own ";".
const QByteArray FactoryParameter2 =
    "VL:11.5,R:11,0000,000;A1:[5.000,1.000,1,5.000,00000]R:11,0000,000;"
    "A2:[5.000,1.000,1,5.000,00000]R:11,0000,000;K1:1,R:11,0000,000";
const QByteArray FactoryParameter3 =
    "K2:1,R:11,0000,000;K3:1,R:11,0000,000;K4:1,R:11,0000,000;K5:1,R:11,0000,000;"
    "K6:1,R:11,0000,000;K7:1,R:11,0000,000;K8:1,R:11,0000,000;OTY:0000,0000,0000";

// Each x fills one character, keeping values at their offsets in FactoryParameter1: 017 starts at
// 3, the clock at 11.
const QByteArray Parameter1 =
    "xxx017xxxxx06x11x02x17x20xF1x12345678909,05xF2x,00xC1x12345678909,1xC2x,"
    "0xC3x12345678909,0xC4x123,1";
const QByteArray Parameter2 =
    "VLx11.5xxx11x1000x100xA1xx5.000x1.000x1x5.000x00000xxx10x0000x000xA2xx5.000x"
    "1.000x0x4.500x0.500xxx01x0100x001xK1x2xxx11x1100x010";
const QByteArray Parameter3 =
    "K2x0xxx10x0100x100xK3x1xxx11x1000x000xK4x2xxx01x0010x010xK5x3xxx00x0001x001x"
    "K6x1xxx11x1111x111xK7x1xxx10x2000x000xK8x1xxx10x3000x000xOTYx0000x0010x0300";

} // namespace support
