/*
 * Keeps the names for step mode in one text and the script-only ones in a list. Membership is a
 * case-sensitive search in that text, so a fragment such as "ZU" passes just as "ZUF" does; a
 * whole name is established only by the dispatcher's hash lookup.
 */
#include "quadrix/commandnames.h"

namespace quadrix {

const QString CommandNameList = QStringLiteral(
    ",ZUF,DEZ,MOD,GGT,KGV,DIF,INT,PEN,KOR,LIB,WIB,PFA,FIL,TXT,LNG,WIN,FLA,CLR,LIN,REC,HAP,SWP,GER,LOT,"
    "SYM,SSM,KRS,KSE,KBO,KRU,KRI,ELL,HYP,PAR,NUL,TKP,TNG,SGG,SKG,SFF,LGS,QUA,FUN,FNA,UMS,KXY,PFZ,KAL,"
    "EL2,HY2,PA1,PNT,STW,GWG,STP,TXV,PFT,SKK,TXG,TXF,TXR,TXN,DET,MLD,MIN,MAX,BOG,RVE,NSC,NDR,NSP,NST,"
    "SRD,SRK,TXZ,EBO,KPX,ADD,SUB,MUL,DIV,POT,WUR,POL,BIN,VEK,VSU,VDI,VFA,VPR,VSK,VLE,VWI,VFL,VOL,VEV,"
    "VNV,VNG,VNA,VGG");

bool isInCommandNameList(const QString& name) {
    return !name.isEmpty() && CommandNameList.contains(name, Qt::CaseSensitive);
}

const QStringList& scriptOnlyCommandNames() {
    static const QStringList names =
        QStringLiteral(
            "PAG,IND,ROU,CUT,ZZF,HZF,ABS,KOM,GAU,LPC,RAS,SCS,SCR,TEX,SWI,FNT,AFF,BEW,SCH,DRE,SPI,STR,IBO,"
            "IBX,IBY,LG2,LG3,LG4,DXY,WXY,RXY,SXY,LXY,DZN,NZD,VEG,EET,GET,PFL")
            .split(QLatin1Char(','));
    return names;
}

} // namespace quadrix
