#!/usr/bin/env python3
"""Writes small Gerber and Excellon files, one feature of each format to a file, for
comparing our pictures with gerbv's (compare_gerbv.py) and for seeding the fuzz targets.

  make_corpus.py FOLDER

Each file covers one thing the format's definition states (an aperture, a macro primitive,
an arc mode, a deprecated command, a drill dialect) and keeps a few flashes at its corners,
so the frame of the picture does not hang on the feature under test.
"""
import os
import sys

INCH = "%FSLAX24Y24*%%MOIN*%\n"
MM = "%FSLAX36Y36*%%MOMM*%\n"
# A corner flash at (0,0) and (1,1) inch, aperture D99, so every inch file has one frame.
CORNERS = "%ADD99C,0.02*%\nD99*\nX0Y0D03*\nX10000Y10000D03*\n"
CORNERS_MM = "%ADD99C,0.5*%\nD99*\nX0Y0D03*\nX25400000Y25400000D03*\n"


def inch(body):
    return INCH + CORNERS + body + "M02*\n"


def header(commands, body):
    """A file whose image commands stand before anything is drawn, where the format puts them."""
    return INCH + commands + CORNERS + body + "M02*\n"


def mm(body):
    return MM + CORNERS_MM + body + "M02*\n"


GERBER = {
    # Standard apertures, flashed, with holes and rotation.
    "ap_circle": inch("%ADD10C,0.1*%%ADD11C,0.1X0.04*%D10*X2000Y2000D03*D11*X5000Y2000D03*"),
    "ap_rect": inch("%ADD10R,0.2X0.1*%%ADD11R,0.2X0.1X0.05*%D10*X2000Y5000D03*D11*X6000Y5000D03*"),
    "ap_obround": inch("%ADD10O,0.2X0.1*%%ADD11O,0.1X0.3X0.04*%%ADD12O,0.15X0.15*%"
                       "D10*X2000Y8000D03*D11*X5000Y7000D03*D12*X8000Y8000D03*"),
    "ap_polygon": inch("%ADD10P,0.2X3*%%ADD11P,0.2X5X30*%%ADD12P,0.2X6X15X0.06*%%ADD13P,0.2X12X0X0.1*%"
                       "D10*X2000Y2000D03*D11*X5000Y2000D03*D12*X8000Y2000D03*D13*X2000Y5000D03*"),
    "ap_draws": inch("%ADD10C,0.03*%%ADD11R,0.06X0.02*%%ADD12O,0.08X0.03*%%ADD13P,0.06X6*%"
                     "G01*D10*X1000Y1000D02*X9000Y2000D01*D11*X1000Y3000D02*X9000Y4000D01*X9000Y6000D01*"
                     "D13*X6000Y8000D02*X9000Y9000D01*"),
    # Macro primitives, each with rotation and exposure off where it has them.
    "am_circle": inch("%AMC1*1,1,0.2,0.3,0.3*1,0,0.1,0.3,0.3*1,1,0.1,0.2,0,45*%%ADD10C1*%D10*X3000Y3000D03*"),
    "am_outline": inch("%AMO1*4,1,4,0,0,0.3,0,0.3,0.2,0.1,0.3,0,0,30*4,0,3,0.1,0.05,0.2,0.05,0.15,0.15,0.1,0.05,30*%"
                       "%ADD10O1*%D10*X3000Y3000D03*"),
    "am_polygon": inch("%AMP1*5,1,8,0,0,0.4,22.5*5,0,3,0.05,0,0.1,0*5,1,5,0.3,0.3,0.2,30*%"
                       "%ADD10P1*%D10*X4000Y4000D03*"),
    "am_moire": inch("%AMM1*6,0,0,0.5,0.02,0.04,4,0.01,0.6,30*%%ADD10M1*%D10*X5000Y5000D03*"),
    "am_thermal": inch("%AMT1*7,0,0,0.4,0.3,0.06,30*7,0.3,0.3,0.2,0.1,0.04,0*%%ADD10T1*%D10*X4000Y4000D03*"),
    "am_line20": inch("%AML1*20,1,0.05,-0.2,-0.1,0.2,0.1,30*20,0,0.02,-0.1,0,0.1,0,0*%%ADD10L1*%D10*X5000Y5000D03*"),
    "am_line21": inch("%AML2*21,1,0.4,0.1,0.05,0.05,30*21,0,0.1,0.04,0.05,0.05,30*%%ADD10L2*%D10*X5000Y5000D03*"),
    "am_line22": inch("%AML3*22,1,0.4,0.1,-0.1,-0.05,20*%%ADD10L3*%D10*X5000Y5000D03*"),
    "am_variables": inch("%AMVARS*1,1,$1,$2,$3*$4=$1x0.5*1,0,$4,$2,$3*21,1,$1,$5,0,0,$6*%"
                         "%ADD10VARS,0.3X0.1X0.1X0.05X0.04X30*%%ADD11VARS,0.2X-0.05X0X0.02X0.03*%"
                         "D10*X3000Y3000D03*D11*X7000Y7000D03*"),
    "am_expressions": inch("%AMEXPR*$3=$1+$2x2*$4=($1+$2)x2*$5=0.3-$1*$6=$2/4+$1/2x(1-0.5)*"
                           "1,1,$3,0,0*1,0,$5-0.1,0,0*21,1,$4,$6,0.3,0*21,1,0.05,$4,-0.3,-0.1-$2x2,0*%"
                           "%ADD10EXPR,0.1X0.05*%D10*X5000Y5000D03*"),
    "am_unary_minus": inch("%AMNEG*$2=-$1+0.3*1,1,$2,0,0*1,0,-$1x-1,-$1,0*%%ADD10NEG,0.1*%D10*X5000Y5000D03*"),
    "am_comment_rotation": inch("%AMROT*0 a rotated rectangle and a circle around the origin*"
                                "21,1,0.3,0.1,0.2,0,45*1,1,0.05,0.2,0,90*%%ADD10ROT*%D10*X5000Y5000D03*"),
    "am_exposure_order": inch("%AMRINGS*1,1,0.4,0,0*1,0,0.3,0,0*1,1,0.2,0,0*1,0,0.1,0,0*%%ADD10RINGS*%D10*X5000Y5000D03*"),
    # Regions.
    "region_arcs": inch("G36*G75*G01*X1000Y1000D02*X6000Y1000D01*G03*X6000Y5000I0J2000D01*G01*X1000Y5000D01*"
                        "X1000Y1000D01*G37*"),
    "region_cutin": inch("G36*G01*X1000Y1000D02*X9000Y1000D01*X9000Y9000D01*X1000Y9000D01*X1000Y5000D01*"
                         "X3000Y5000D01*X3000Y7000D01*X7000Y7000D01*X7000Y3000D01*X3000Y3000D01*X3000Y5000D01*"
                         "X1000Y5000D01*X1000Y1000D01*G37*"),
    "region_circle_hole": inch("G36*G75*X5000Y1000D02*G02*X5000Y1000I0J4000D01*G37*"
                               "%LPC*%G36*X5000Y3000D02*G03*X5000Y3000I0J2000D01*G37*%LPD*%"),
    "region_two": inch("G36*X1000Y1000D02*G01*X4000Y1000D01*X4000Y4000D01*X1000Y1000D01*"
                       "X6000Y6000D02*X9000Y6000D01*X9000Y9000D01*X6000Y6000D01*G37*"),
    "region_g74": inch("G36*G74*X2000Y2000D02*G01*X6000Y2000D01*G03*X8000Y4000I0J2000D01*G01*X8000Y8000D01*"
                       "G02*X6000Y6000I2000J0D01*G01*X2000Y6000D01*X2000Y2000D01*G37*"),
    # Arcs.
    "arc_g75_full": inch("%ADD10C,0.02*%D10*G75*X8000Y5000D02*G03*X8000Y5000I-3000J0D01*"
                         "X6000Y5000D02*G02*X6000Y5000I-1000J0D01*"),
    "arc_g75_quarters": inch("%ADD10C,0.03*%D10*G75*X9000Y5000D02*G03*X5000Y9000I-4000J0D01*"
                             "X1000Y5000I0J-4000D01*G02*X5000Y1000I4000J0D01*X9000Y5000I0J4000D01*"),
    "arc_g74": inch("%ADD10C,0.03*%D10*G74*X9000Y5000D02*G03*X5000Y9000I4000J0D01*"
                    "X3000Y7000D02*G02*X5000Y5000I0J2000D01*X2000Y2000D02*G03X4000Y0I2000J0D01*"),
    "arc_g74_defaults": inch("%ADD10C,0.03*%D10*X9000Y5000D02*G03X5000Y9000I4000J0D01*"),
    "arc_tiny": inch("%ADD10C,0.05*%D10*G75*X5000Y5000D02*G03*X5001Y5001I0J1D01*"
                     "X2000Y5000D02*G02*X2000Y5000I1J0D01*X7000Y7000D02*G03X7000Y7002I0J1D01*"),
    "arc_rect_aperture": inch("%ADD10R,0.05X0.05*%D10*G75*X9000Y5000D02*G03*X5000Y9000I-4000J0D01*"),
    # Polarity and step and repeat.
    "lp_order": inch("%ADD10C,0.4*%%ADD11R,0.2X0.6*%%ADD12C,0.1*%D10*X5000Y5000D03*%LPC*%D11*X5000Y5000D03*"
                     "%LPD*%D12*X5000Y5000D03*%LPC*%D12*X5000Y7000D02*X5000Y3000D01*%LPD*%"),
    "sr_basic": inch("%SRX3Y2I0.3J0.4*%%ADD10C,0.1*%D10*X1000Y1000D03*%ADD11R,0.1X0.05*%D11*X1000Y2000D02*"
                     "X2000Y2000D01*%SR*%"),
    "sr_clear": inch("%SRX2Y2I0.5J0.5*%%ADD10R,0.3X0.3*%%ADD11C,0.1*%D10*X2000Y2000D03*%LPC*%D11*X2000Y2000D03*"
                     "%LPD*%%SR*%"),
    "sr_region": inch("%SRX4Y1I0.2J0*%G36*X1000Y4000D02*G01*X2000Y4000D01*X1500Y5000D01*X1000Y4000D01*G37*%SR*%"),
    # Block apertures and the aperture transformations.
    "ab_basic": inch("%ABD20*%%ADD21C,0.1*%D21*X0Y0D03*%ADD22R,0.2X0.05*%D22*X1000Y0D03*%LPC*%D21*X1000Y0D03*"
                     "%LPD*%%AB*%D20*X3000Y3000D03*X7000Y3000D03*"),
    "ab_nested": inch("%ABD20*%%ADD21C,0.05*%D21*X0Y0D03*X500Y0D03*%AB*%%ABD30*%D20*X0Y0D03*X0Y1000D03*"
                      "%ADD31R,0.1X0.02*%D31*X1000Y0D02*X1000Y1000D01*%AB*%D30*X3000Y3000D03*X6000Y6000D03*"),
    "ab_transformed": inch("%ABD20*%%ADD21R,0.2X0.05*%D21*X0Y0D03*%ADD22C,0.05*%D22*X1000Y500D03*%AB*%"
                           "D20*X2000Y2000D03*%LMX*%X5000Y2000D03*%LMN*%%LR45*%X2000Y6000D03*%LR0*%"
                           "%LS1.5*%X6000Y6000D03*%LS1*%%LMXY*%%LR30*%%LS0.5*%X8000Y8000D03*"),
    "lm_lr_ls_flash": inch("%ADD10R,0.2X0.05*%%ADD11P,0.2X3*%%ADD12O,0.2X0.05*%D10*%LR30*%X2000Y2000D03*"
                           "%LMY*%D11*X5000Y2000D03*%LMX*%X5000Y5000D03*%LR0*%%LMN*%%LS2*%D12*X2000Y8000D03*"
                           "%LR90*%X7000Y7000D03*"),
    "lm_lr_ls_macro": inch("%AMTEE*21,1,0.2,0.05,0.05,0,0*1,1,0.05,-0.1,0.05*%%ADD10TEE*%D10*X2000Y2000D03*"
                           "%LMX*%X5000Y2000D03*%LMN*%%LR60*%X2000Y6000D03*%LS2*%X6000Y6000D03*"),
    "lm_lr_ls_draw": inch("%ADD10C,0.02*%%ADD11R,0.05X0.02*%%LS2*%D10*X1000Y1000D02*G01X5000Y1000D01*%LS1*%"
                          "%LR30*%D11*X1000Y3000D02*X5000Y3000D01*%LR0*%%LMX*%X1000Y5000D02*X5000Y6000D01*"),
    # Deprecated commands real files still carry.
    "old_ipneg": INCH + "%IPNEG*%%ADD10C,0.2*%%ADD11R,0.1X0.4*%D10*X2000Y2000D03*X8000Y8000D03*"
                        "D11*X5000Y5000D03*M02*\n",
    "old_mi": header("%MIA1B0*%", "%ADD10R,0.2X0.1*%D10*X2000Y3000D03*%ADD11C,0.02*%D11*X1000Y6000D02*X4000Y8000D01*"),
    "old_sf": header("%SFA2B2*%", "%ADD10R,0.1X0.1*%D10*X2000Y3000D03*X3000Y8000D03*"),
    "old_of": header("%OFA0.1B-0.2*%", "%ADD10C,0.1*%D10*X5000Y5000D03*"),
    "old_ir": header("%IR90*%", "%ADD10R,0.3X0.1*%D10*X3000Y6000D03*%ADD11C,0.02*%D11*X1000Y1000D02*X5000Y2000D01*"),
    "old_as": header("%ASAYBX*%", "%ADD10R,0.3X0.1*%D10*X3000Y6000D03*"),
    "old_in_ln": inch("%INSOMEIMAGE*%%LNFIRST*%%ADD10C,0.1*%D10*X3000Y3000D03*%LNSECOND*%%LPC*%"
                      "%ADD11C,0.05*%D11*X3000Y3000D03*"),
    "old_g54_g55": inch("%ADD10C,0.1*%%ADD11R,0.1X0.2*%G54D10*X2000Y2000D03*G54D11*G55*X6000Y6000D03*"
                        "G04 a comment*G01X2000Y8000D02*D10*X8000Y8000D01*"),
    "old_g70_g71": "%FSLAX24Y24*%G70*%ADD99C,0.02*%D99*X0Y0D03*X10000Y10000D03*%ADD10C,0.1*%D10*X5000Y5000D03*M02*\n",
    "old_g71": "%FSLAX33Y33*%G71*%ADD99C,0.5*%D99*X0Y0D03*X25400Y25400D03*%ADD10C,2*%D10*X12000Y12000D03*M02*\n",
    "old_g91": "%FSLAX24Y24*%%MOIN*%G91*%ADD99C,0.02*%D99*X0Y0D03*X10000Y10000D03*"
               "%ADD10C,0.05*%D10*X-5000Y-5000D02*G01X2000Y0D01*X0Y2000D01*X-1000Y-1000D03*M02*\n",
    "old_fs_incremental": "%FSLIX24Y24*%%MOIN*%%ADD99C,0.02*%D99*X0Y0D03*X10000Y10000D03*"
                          "%ADD10C,0.05*%D10*X-8000Y-8000D02*G01X3000Y1000D01*X1000Y3000D01*M02*\n",
    "old_m00_m01": inch("%ADD10C,0.1*%D10*X5000Y5000D03*M01*X2000Y6000D03*").replace("M02*", "M00*"),
    "old_modal_coords": inch("%ADD10C,0.03*%D10*X1000Y1000D02*G01X5000D01*Y5000D01*X1000D01*D02*Y8000*"
                             "X8000D01*X9000Y9000D03*"),
    "old_gcode_alone": inch("%ADD10C,0.03*%D10*G01*X1000Y1000D02*G01X3000Y3000D01*G01*X5000Y2000D01*"
                            "G01X6000Y6000*D01*"),
    "fmt_trailing": "%FSTAX24Y24*%%MOIN*%%ADD99C,0.02*%D99*X0Y0D03*X1Y1D03*%ADD10C,0.1*%D10*X05Y05D03*"
                    "X025Y075D03*M02*\n",
    "fmt_leading_26": "%FSLAX26Y26*%%MOIN*%%ADD99C,0.02*%D99*X0Y0D03*X1000000Y1000000D03*"
                      "%ADD10C,0.1*%D10*X500000Y250000D03*X250000Y750000D03*M02*\n",
    "fmt_mm_46": "%FSLAX46Y46*%%MOMM*%%ADD99C,0.5*%D99*X0Y0D03*X25400000Y25400000D03*"
                 "%ADD10R,3X2*%D10*X12700000Y6350000D03*M02*\n",
    "fmt_no_zero_mode": "%FSAX24Y24*%%MOIN*%%ADD99C,0.02*%D99*X0Y0D03*X10000Y10000D03*"
                        "%ADD10C,0.1*%D10*X5000Y5000D03*M02*\n",
    "fmt_signs": inch("%ADD10C,0.05*%D10*X+5000Y+5000D03*X-0Y+02000D03*"),
    # Attributes anywhere.
    "x2_anywhere": "%TF.GenerationSoftware,x,y,1*%" + INCH + "%TF.FileFunction,Copper,L1,Top*%" + CORNERS +
                   "%TA.AperFunction,SMDPad,CuDef*%%ADD10R,0.2X0.1*%%TD.AperFunction*%%TO.N,GND*%D10*"
                   "X3000Y3000D03*%TO.C,R1*%%TO.P,R1,1*%X6000Y3000D03*%TD*%"
                   "G36*%TO.N,VCC*%X1000Y5000D02*G01*X4000Y5000D01*%TA.Foo,bar*%X4000Y8000D01*X1000Y5000D01*G37*"
                   "%TD.Foo*%G04 #@! TA.AperFunction,Conductor*M02*\n",
    "mm_mixed_units": mm("%ADD10C,1.5*%%ADD11O,3X1.5*%D10*X5000000Y5000000D03*D11*X15000000Y15000000D03*"
                         "D10*G01*X2000000Y20000000D02*X20000000Y20000000D01*"),
    # Ucamco's worked examples of the format, which every reader should draw alike.
    "ucamco_two_boxes": "%FSLAX26Y26*%%MOMM*%%ADD10C,0.010*%D10*X0Y0D02*G01*X5000000Y0D01*Y5000000D01*X0D01*Y0D01*"
                      "X6000000D02*X11000000D01*Y5000000D01*X6000000D01*Y0D01*M02*\n",
    "ucamco_polarities_apertures": "G04 Ucamco ex. 2: Shapes*\n%FSLAX26Y26*%\n%MOMM*%\n%TF.FileFunction,Other,Sample*%\n"
        "%AMTHERMAL80*\n7,0,0,0.800,0.550,0.125,45*%\n%ADD10C,0.1*%\n%ADD11C,0.6*%\n%ADD12R,0.6X0.6*%\n"
        "%ADD13R,0.4X1.00*%\n%ADD14R,1.00X0.4*%\n%ADD15O,0.4X01.00*%\n%ADD16P,1.00X3*%\n%ADD19THERMAL80*%\n"
        "D10*\nX0Y2500000D02*\nG01*\nX0Y0D01*\nX2500000Y0D01*\nX10000000Y10000000D02*\nX15000000D01*\n"
        "X20000000Y15000000D01*\nX25000000D02*\nY10000000D01*\nD11*\nX10000000Y10000000D03*\nX20000000D03*\n"
        "X25000000D03*\nY15000000D03*\nX20000000D03*\nD12*\nX10000000Y15000000D03*\nD13*\nX30000000Y15000000D03*\n"
        "D14*\nY12500000D03*\nD15*\nY10000000D03*\nD10*\nX37500000Y10000000D02*\nG75*\nG03*\n"
        "X37500000Y10000000I2500000J0D01*\nD16*\nX34000000Y10000000D03*\nX35000000Y9000000D03*\nG36*\n"
        "X5000000Y20000000D02*\nG01*\nY37500000D01*\nX37500000D01*\nY20000000D01*\nX5000000D01*\nG37*\n%LPC*%\n"
        "G36*\nX10000000Y25000000D02*\nY30000000D01*\nG02*\nX12500000Y32500000I2500000J0D01*\nG01*\n"
        "X30000000D01*\nG02*\nX30000000Y25000000I0J-3750000D01*\nG01*\nX10000000D01*\nG37*\n%LPD*%\nD10*\n"
        "X15000000Y28750000D02*\nX20000000D01*\nD11*\nX15000000Y28750000D03*\nX20000000D03*\nD19*\n"
        "X28750000Y28750000D03*\nM02*\n",
    "ucamco_macro_arithmetic": inch("%AMDONUTCAL*1,1,$1,$2,$3*$4=$1x0.75*1,0,$4,$2,$3*%%AMDONUTVAR*1,1,$1,$2,$3*"
                                  "1,0,$4,$2,$3*%%AMTRIANGLE_30*4,1,3,0.1,-0.1,0.1,0.1,0.2,0.1,0.1,-0.1,30*%"
                                  "%ADD33DONUTCAL,0.3X0X0*%%ADD34DONUTVAR,0.2X0X0X0.08*%%ADD35TRIANGLE_30*%"
                                  "D33*X2500Y2500D03*D34*X7500Y2500D03*D35*X5000Y7000D03*"),
    "ucamco_contour_d02": inch("G36*X1000Y1000D02*G01*X4000Y1000D01*X4000Y4000D01*X1000Y4000D01*X1000Y1000D01*"
                             "X4000Y4000D02*X8000Y4000D01*X8000Y8000D01*X4000Y8000D01*X4000Y4000D01*G37*"),
    "ucamco_nested_blocks": inch("%ADD10C,0.05*%%ADD11R,0.05X0.1*%%ABD100*%D10*X0Y0D03*%LPC*%%ADD12C,0.02*%D12*"
                               "X0Y0D03*%LPD*%%AB*%%ABD101*%D100*X0Y0D03*X1000Y0D03*D11*X500Y1000D03*%AB*%"
                               "%ABD102*%D101*X0Y0D03*X0Y2000D03*%AB*%D102*X2000Y2000D03*%SRX2Y1I0.4J0*%D102*"
                               "X3000Y5000D03*%SR*%"),
    "eagle_octagon": inch("%AMOC8*5,1,8,0,0,1.08239X$1,22.5*%%ADD10OC8,0.1*%%ADD11OC8,0.2*%D10*X2000Y2000D03*"
                          "D11*X6000Y6000D03*"),
    "short_codes": inch("%ADD10C,0.03*%G54D10*G75*G1X1000Y1000D2*X5000Y1000D1*G3X5000Y5000I0J2000D1*"
                        "G2X9000Y5000I2000J0D1*D3*X2000Y8000D3*"),
    "region_unclosed": inch("G36*X1000Y1000D02*G01*X5000Y1000D01*X5000Y5000D01*X1000Y5000D01*G37*"),
    "region_starts_at_point": inch("%ADD10C,0.01*%D10*X2000Y2000D02*G36*G01*X6000Y2000D01*X6000Y6000D01*"
                                   "X2000Y2000D01*G37*"),
    "zero_length_draws": inch("%ADD10C,0.1*%%ADD11R,0.1X0.2*%D10*X2000Y2000D02*X2000Y2000D01*D11*"
                              "X6000Y6000D02*G01X6000Y6000D01*"),
    "aperture_numbers": inch("%ADD010C,0.1*%%ADD1234R,0.1X0.1*%D10*X2000Y2000D03*D1234*X6000Y6000D03*"),
    "crlf_and_spaces": (INCH + CORNERS + "%ADD10C,0.05*%\r\nD10*\r\n  X2000Y2000D02*\r\n\tX8000Y2000D01*\r\nM02*\r\n"),
    "no_m02": INCH + CORNERS + "%ADD10C,0.1*%D10*X5000Y5000D03*\n",
    "parameter_block_combined": "%FSLAX24Y24*MOIN*IPPOS*%\n%ADD99C,0.02*%D99*X0Y0D03*X10000Y10000D03*"
                                "%ADD10C,0.1*ADD11R,0.1X0.3*%D10*X3000Y3000D03*D11*X7000Y7000D03*M02*\n",
    "clear_hole_aperture": inch("%ADD10R,0.5X0.5*%%ADD11C,0.3X0.1*%D10*X5000Y5000D03*%LPC*%D11*X5000Y5000D03*%LPD*%"),
    # Older habits.
    "rect_holes": inch("%ADD10C,0.2X0.08X0.04*%D10*X3000Y3000D03*%ADD11R,0.2X0.2X0.1X0.05*%D11*X7000Y7000D03*"
                       "%ADD12O,0.3X0.15X0.05X0.1*%D12*X3000Y7000D03*"),
    "n_codes": inch("%ADD10C,0.05*%N10D10*N20X1000Y1000D02*N30X9000Y1000D01*N40X9000Y9000D01*"),
    "fmt_23": "%FSLAX23Y23*%%MOIN*%%ADD99C,0.02*%D99*X0Y0D03*X1000Y1000D03*%ADD10C,0.1*%D10*X500Y250D03*"
              "X250Y750D03*M02*\n",
    "arc_g74_signed": inch("%ADD10C,0.03*%D10*G74*X9000Y5000D02*G03X5000Y9000I-4000J0D01*X3000Y7000D02*"
                           "G02X5000Y5000I0J-2000D01*"),
    "arc_zero_radius": inch("%ADD10C,0.05*%D10*G75*X5000Y5000D02*G03X5000Y5000I0J0D01*X2000Y2000D02*"
                            "G02X2000Y2000I1000J0D01*"),
    "region_stadium": inch("%ADD10C,0.02*%D10*G75*G36*X2000Y2000D02*G01X8000Y2000D01*G03X8000Y8000I0J3000D01*"
                           "G01X2000Y8000D01*G03X2000Y2000I0J-3000D01*G37*"),
    "region_full_circle_cw": inch("G75*G36*X5000Y2000D02*G03X5000Y2000I0J3000D01*G37*%LPC*%G36*X5000Y4000D02*"
                                  "G02X5000Y4000I0J1000D01*G37*"),
    "rect_diagonal_draws": inch("%ADD10R,0.02X0.1*%D10*X2000Y2000D02*G01X8000Y8000D01*X8000Y2000D02*"
                                "X2000Y8000D01*"),
    "lp_clear_first": inch("%ADD10C,0.05*%%LPC*%D10*X1000Y5000D02*X9000Y5000D01*%LPD*%%ADD11R,0.4X0.4*%D11*"
                           "X5000Y5000D03*%LPC*%D10*X1000Y5000D02*X9000Y5000D01*"),
    "sr_twice": INCH + "%ADD10C,0.1*%%SRX3Y3I0.3J0.3*%D10*X1000Y1000D03*%SR*%%SRX2Y2I0.5J0.5*%%LPC*%"
                "%ADD11C,0.05*%D11*X1000Y1000D03*%SR*%M02*\n",
}

# Excellon files as board tools write them.
EXCELLON = {
    "xn_m48_metric_lz": "M48\nMETRIC,LZ\nT1C0.800\nT2C1.000\n%\nG90\nG05\nT1\nX010000Y010000\nX020000Y010000\n"
                        "T2\nX015000Y020000\nM30\n",
    "xn_m48_inch_tz": "M48\nINCH,TZ\nT01C0.0320\nT02C0.0400\n%\nT01\nX1000Y1000\nX5000Y10000\nT02\nX8000Y2000\nM30\n",
    "xn_m48_inch_lz": "M48\nINCH,LZ\nT01C0.0320\n%\nT01\nX005Y005\nX01Y002\nX0125Y01\nM30\n",
    "xn_kicad_decimal": "M48\n; DRILL file {KiCad 6.0.11} date\n; FORMAT={-:-/ absolute / metric / decimal}\n"
                        ";FILE_FORMAT=4:4\nFMAT,2\nMETRIC\nT1C0.400\nT2C3.200\n%\nG90\nG05\nT1\nX10.0Y-10.0\nX20.5Y-12.7\n"
                        "T2\nX30.0Y-25.0\nT0\nM30\n",
    "xn_file_format": "M48\n;FILE_FORMAT=3:3\nMETRIC,LZ\nT1C0.6\n%\nT1\nX012000Y015000\nX030500Y020000\nM30\n",
    "xn_no_header": "%\nT01C0.035\nT02C0.125\n%\nT01\nX001000Y001000\nX010000Y010000\nT02\nX005000Y005000\nM30\n",
    "xn_allegro_tape": ";LEADER: 12\n;HEADER:\n;CODE  : ASCII\n;FILE  : a.drl\n;T01 Holesize 1. = 12.000000 "
                       "Tolerance = +0.0/-0.0 PLATED MILS Quantity = 2\n;T02 Holesize 2. = 40.000000 Tolerance = +0.0"
                       "/-0.0 NON_PLATED MILS Quantity = 1\nT01\nX002500Y002500\nX010000Y002500\nT02\nX005000Y007500\n"
                       "M30\n",
    "xn_slots_g85": "M48\nMETRIC,LZ\nT1C1.0\nT2C0.6\n%\nT1\nX005000Y005000\nX010000Y005000G85X020000Y005000\n"
                    "T2\nX005000Y015000G85X005000Y025000\nM30\n",
    "xn_route": "M48\nMETRIC\nT1C1.0\nT2C2.0\n%\nT1\nX5.0Y5.0\nT2\nG00X10.0Y10.0\nM15\nG01X20.0Y10.0\nG03X20.0Y20.0"
                "I0.0J5.0\nG02X10.0Y20.0A5.0\nM16\nM30\n",
    "xn_repeat": "M48\nINCH,LZ\nT1C0.02\n%\nT1\nX001000Y001000\nR5X001500\nX001000Y003000\nR3Y002000\nM30\n",
    "xn_tool_comment_table": "M48\n;Layer_Color=9474304\n;FILE_FORMAT=2:5\nINCH,LZ\n;TYPE=PLATED\nT1F00S00C0.03150\n"
                             "T2F00S00C0.04000\n%\nT01\nX0100000Y0100000\nX0200000Y0100000\nT02\nX0150000Y0200000\n"
                             "M30\n",
    "xn_inferred_decimal": "M48\nINCH\nT1C0.04\n%\nT1\nX0.5Y0.5\nX1.25Y0.75\nM30\n",
    "xn_g90_g91": "M48\nINCH,LZ\nT1C0.03\n%\nT1\nX001Y001\nG91\nX001Y0\nX001Y0\nG90\nX008Y008\nM30\n",
    "xn_m72": "M48\nM72\nT1C0.02\nT2C0.04\n%\nT1\nX001000Y001000\nT2\nX008000Y006000\nM30\n",
    "xn_m71": "M48\nM71\nT1C0.8\n%\nT1\nX002000Y002000\nX025000Y012000\nM30\n",
    "xn_header_extras": "M48\n;DRILL file\nVER,1\nFMAT,2\nICI,OFF\nDETECT,ON\nATC,ON\nINCH,LZ\n"
                        "T1C0.0236F200S65\nT2C0.0400F100S50\n%\nG05\nG90\nT01\nX005000Y005000\nY008000\nX008000\n"
                        "T02\nX002000Y002000\nM30\n",
    "xn_eagle": "%\nM48\nM72\nT01C0.0236\nT02C0.0400\n%\nT01\nX5500Y5250\nX1000Y2500\nT02\nX8000Y8000\nM30\n",
    "xn_metric_digits": "M48\nMETRIC,LZ,000.000\nT1C0.8\n%\nT1\nX010000Y005000\nX020500Y015000\nM30\n",
    "xn_no_m30": "M48\nMETRIC,TZ\nT1C1.0\n%\nT1\nX10000Y10000\nX25000Y5000\n",
    "xn_decimal_no_units": "M48\nT1C0.035\n%\nT1\nX0.5Y0.5\nX1.5Y0.25\nM30\n",
}


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, text in GERBER.items():
        with open(os.path.join(out, name + ".gbr"), "w", newline="\n") as f:
            f.write(text)
    for name, text in EXCELLON.items():
        with open(os.path.join(out, name + ".drl"), "w", newline="\n") as f:
            f.write(text)
    print("%d Gerber and %d Excellon files in %s" % (len(GERBER), len(EXCELLON), out))


if __name__ == "__main__":
    main()
