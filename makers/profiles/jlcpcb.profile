# JLCPCB (嘉立创): names from its help pages and its own Eagle CAM jobs. Paste and V-score
# files in a board order have been refused; a stencil is ordered on its own. Plated and
# non-plated holes may come as two drill files; a tool's several files of one kind (EasyEDA's
# through holes and vias) are merged into one.
maker = JLCPCB
title = 嘉立创
archive = {board}-{maker}-{yyyy-mm-dd}.zip
contact-sheet = no

[require]
outline = exactly-one
drill = yes
drills = split
tool-table = no
inner-layers = 30

[names]
top-copper = {board}.GTL
bottom-copper = {board}.GBL
inner-copper = {board}.G{n}
top-mask = {board}.GTS
bottom-mask = {board}.GBS
top-silk = {board}.GTO
bottom-silk = {board}.GBO
top-paste = refuse
bottom-paste = refuse
outline = {board}.GKO
mechanical = omit
drill = {board}.DRL
drill-plated = {board}-PTH.DRL
drill-non-plated = {board}-NPTH.DRL
top-pad-master = omit
bottom-pad-master = omit
