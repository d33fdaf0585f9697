/* The Wintab PACKET record, as the public Wintab 1.1 documentation lays it out: one field for each
 * bit of PACKETDATA, in the order of the PK_ bits, which the includer defines before including
 * this file (and PACKETMODE for fields reported relative to the last packet: none here, so the
 * buttons are a DWORD and the pressures unsigned). */
#ifndef JT_PKTDEF_H
#define JT_PKTDEF_H

#ifndef PACKETDATA
#error "define PACKETDATA before including pktdef.h"
#endif
#ifndef PACKETMODE
#define PACKETMODE 0
#endif

typedef struct tagPACKET {
#if PACKETDATA & PK_CONTEXT
  HCTX pkContext;
#endif
#if PACKETDATA & PK_STATUS
  UINT pkStatus;
#endif
#if PACKETDATA & PK_TIME
  DWORD pkTime;
#endif
#if PACKETDATA & PK_CHANGED
  WTPKT pkChanged;
#endif
#if PACKETDATA & PK_SERIAL_NUMBER
  UINT pkSerialNumber;
#endif
#if PACKETDATA & PK_CURSOR
  UINT pkCursor;
#endif
#if PACKETDATA & PK_BUTTONS
  DWORD pkButtons;
#endif
#if PACKETDATA & PK_X
  LONG pkX;
#endif
#if PACKETDATA & PK_Y
  LONG pkY;
#endif
#if PACKETDATA & PK_Z
  LONG pkZ;
#endif
#if PACKETDATA & PK_NORMAL_PRESSURE
  UINT pkNormalPressure;
#endif
#if PACKETDATA & PK_TANGENT_PRESSURE
  UINT pkTangentPressure;
#endif
#if PACKETDATA & PK_ORIENTATION
  ORIENTATION pkOrientation;
#endif
#if PACKETDATA & PK_ROTATION
  ROTATION pkRotation;
#endif
} PACKET, *PPACKET, *NPPACKET, *LPPACKET;

#endif
