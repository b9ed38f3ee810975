# Seeed Fusion: Protel names, inner layers .GL2, .GL3 ..., the outline as .GML, the drill
# file as one .TXT (several drill files merged into it). Paste layers belong to a stencil
# order.
maker = SeeedFusion
title = Seeed Fusion
archive = {board}-{maker}-{yyyy-mm-dd}.zip
contact-sheet = no

[require]
outline = yes
drill = yes
drills = merged
tool-table = no
inner-layers = 14

[names]
top-copper = {board}.GTL
bottom-copper = {board}.GBL
inner-copper = {board}.GL{layer}
top-mask = {board}.GTS
bottom-mask = {board}.GBS
top-silk = {board}.GTO
bottom-silk = {board}.GBO
top-paste = omit
bottom-paste = omit
outline = {board}.GML
mechanical = omit
drill = {board}.TXT
drill-plated = yes
drill-non-plated = yes
top-pad-master = omit
bottom-pad-master = omit
